# Cross compilation for 64-bit Windows with Debian's MinGW-w64 (POSIX threads flavour).
# Used for the Windows build of Qt and libraries (scripts/windows/build-qt.sh) and for the
# project's own `windows` preset.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QTA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QTA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QTA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QTA_MINGW_TRIPLET}-windres)

# Libraries and packages come from the MinGW sysroot and from the prefixes of the cross-built
# Qt and libraries, never from the build machine.
# The cross-built prefixes live in one cache folder (scripts/windows/build-qt.sh).
if(DEFINED ENV{QTA_WINDOWS_CACHE})
  set(QTA_WINDOWS_CACHE $ENV{QTA_WINDOWS_CACHE})
else()
  set(QTA_WINDOWS_CACHE $ENV{HOME}/.cache/qta-windows)
endif()
file(GLOB QTA_WINDOWS_QT_PREFIXES ${QTA_WINDOWS_CACHE}/qt-*)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${QTA_MINGW_TRIPLET} ${QTA_WINDOWS_QT_PREFIXES}
     ${QTA_WINDOWS_CACHE}/libs)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# zlib linked in, so that the programs need no zlib1.dll beside them.
set(ZLIB_USE_STATIC_LIBS ON)
