#!/usr/bin/env bash
# Builds what the Windows build of the viewer links against: Qt (qtbase of the installed Qt
# version, from Debian's source package), libzip, SQLite and GoogleTest, cross-compiled with
# MinGW-w64 into a cache folder (QTA_WINDOWS_CACHE, default ~/.cache/qta-windows), and the xxHash
# header (used inline, as on Linux).
# Each part leaves a stamp in the cache: a hash of what it was built from (its configure line, its
# source package and version, the toolchain file and the compiler). A part is skipped only when its
# stamp matches what this script would build now; otherwise its prefix is removed and built again.
# Prints where the time went.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
toolchain="$root/cmake/mingw-w64.cmake"
cache="${QTA_WINDOWS_CACHE:-$HOME/.cache/qta-windows}"
jobs="$(nproc)"
triplet=x86_64-w64-mingw32

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"

timings=()
step() { # step NAME COMMAND...: runs a step and keeps its time
  local name="$1"; shift
  local start=$SECONDS
  echo "== $name"
  "$@"
  timings+=("$(printf '%-34s %5d s' "$name" $((SECONDS - start)))")
}

# Debian's own archive as a source of source packages, beside its binary packages.
add_deb_src() {
  local list=/etc/apt/sources.list.d/qta-debian-src.sources
  if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
      $sudo_cmd tee "$list" >/dev/null
  fi
  $sudo_cmd apt-get update -qq
}

install_tools() {
  bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev \
    dpkg-dev googletest tcl
}

# installed_version PACKAGE: the version of the source an installed binary package was built from.
installed_version() { dpkg-query -W -f='${source:Version}' "$1"; }

# fetch_source PACKAGE VERSION: unpacks Debian's source of PACKAGE at VERSION under $cache/src,
# prints its folder.
fetch_source() {
  local package="$1" version="$2" dir="$cache/src/$1-$2"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "$package=$version" >/dev/null)
    touch "$dir/.unpacked"
  fi
  local tree
  tree="$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)"
  [ -n "$tree" ] || { echo "no source of $package $version" >&2; return 1; }
  echo "$tree"
}

# stamp_of NAME VERSION OPTION...: what a part is built from, as one hash. Where the checkout lies
# is left out (the toolchain file counts by its content), so that every clone shares the cache.
stamp_of() {
  {
    printf '%s\n' "${@//$root/<checkout>}"
    sha256sum "$toolchain" | cut -d' ' -f1
    "$triplet-g++-posix" --version | head -n1
  } | sha256sum | cut -d' ' -f1
}
stamp_file() { echo "$cache/stamps/$1"; }
is_current() { [ "$(cat "$(stamp_file "$1")" 2>/dev/null)" = "$2" ]; }
mark_current() { mkdir -p "$cache/stamps" && echo "$2" >"$(stamp_file "$1")"; }

# cmake_part NAME SOURCE LOG STAMP OPTION...: configures, builds and installs one CMake project.
# An interrupted build resumes where it stopped if its build folder was configured from the same
# stamp; otherwise the folder is emptied and configured again.
cmake_part() {
  local name="$1" src="$2" log="$3" stamp="$4"; shift 4
  local build="$cache/build/$name"
  if [ "$(cat "$build/.built-from" 2>/dev/null)" = "$stamp" ]; then
    echo "   resuming the interrupted build in $build" | tee -a "$log"
  else
    rm -rf "$build"
    mkdir -p "$build"
    cmake -S "$src" -B "$build" -G Ninja "$@" >"$log" 2>&1 || { tail -n 40 "$log"; return 1; }
    echo "$stamp" >"$build/.built-from"
  fi
  cmake --build "$build" --parallel "$jobs" >>"$log" 2>&1 &&
    cmake --install "$build" >>"$log" 2>&1 || { tail -n 40 "$log"; return 1; }
  rm -rf "$build"
}

step "tools (MinGW-w64, dpkg-dev)" install_tools
qt_version="$(installed_version qt6-base-dev)"
qt_prefix="$cache/qt-${qt_version%%[+~-]*}"
libs_prefix="$cache/libs"

qt_options=(
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$qt_prefix"
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF -DFEATURE_accessibility=OFF -DFEATURE_tabletevent=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF
)
libzip_version="$(installed_version libzip-dev)"
libzip_options=(
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$libs_prefix" -DBUILD_SHARED_LIBS=OFF
  -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_OPENSSL=OFF
  -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
)
googletest_version="$(installed_version googletest)"
googletest_options=(
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$libs_prefix" -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
)
qt_stamp="$(stamp_of qt6-base "$qt_version" "${qt_options[@]}")"
libzip_stamp="$(stamp_of libzip "$libzip_version" "${libzip_options[@]}")"
googletest_stamp="$(stamp_of googletest "$googletest_version" "${googletest_options[@]}")"
# SQLite as one C file (its amalgamation, which the host's tclsh makes from Debian's source),
# compiled into a static library.
sqlite_version="$(installed_version libsqlite3-dev)"
sqlite_options=(-O2 -DSQLITE_THREADSAFE=1 -DSQLITE_DQS=0 -DSQLITE_OMIT_LOAD_EXTENSION)
sqlite_stamp="$(stamp_of sqlite3 "$sqlite_version" "${sqlite_options[@]}")"

build_qt() {
  local src
  src="$(fetch_source qt6-base "$qt_version")"
  rm -rf "$qt_prefix"
  cmake_part qtbase "$src" "$cache/qt-build.log" "$qt_stamp" "${qt_options[@]}"
  mark_current qt "$qt_stamp"
}
# The static libraries share one prefix; a part built again replaces its own files there.
build_libzip() {
  local src
  src="$(fetch_source libzip "$libzip_version")"
  cmake_part libzip "$src" "$cache/libzip.log" "$libzip_stamp" "${libzip_options[@]}"
  mark_current libzip "$libzip_stamp"
}
build_sqlite() {
  local src build="$cache/build/sqlite" log="$cache/sqlite.log"
  src="$(fetch_source sqlite3 "$sqlite_version")"
  rm -rf "$build"
  mkdir -p "$build" "$libs_prefix/lib" "$libs_prefix/include"
  (cd "$build" && "$src/configure" --disable-tcl >"$log" 2>&1 && make sqlite3.c >>"$log" 2>&1 &&
    "$triplet-gcc-posix" "${sqlite_options[@]}" -c sqlite3.c -o sqlite3.o >>"$log" 2>&1 &&
    rm -f "$libs_prefix/lib/libsqlite3.a" && "$triplet-ar" rcs "$libs_prefix/lib/libsqlite3.a" sqlite3.o &&
    cp sqlite3.h "$src/src/sqlite3ext.h" "$libs_prefix/include/") || { tail -n 40 "$log"; return 1; }
  rm -rf "$build"
  mark_current sqlite "$sqlite_stamp"
}
build_googletest() {
  cmake_part googletest /usr/src/googletest "$cache/googletest.log" "$googletest_stamp" \
    "${googletest_options[@]}"
  mark_current googletest "$googletest_stamp"
}

mkdir -p "$cache"
if ! is_current qt "$qt_stamp" || ! is_current libzip "$libzip_stamp" ||
  ! is_current sqlite "$sqlite_stamp"; then
  step "deb-src entry, apt-get update" add_deb_src
fi
if is_current libzip "$libzip_stamp"; then echo "== libzip for Windows: current, skipped"
else step "libzip $libzip_version for Windows" build_libzip; fi
if is_current sqlite "$sqlite_stamp"; then echo "== SQLite for Windows: current, skipped"
else step "SQLite $sqlite_version for Windows" build_sqlite; fi
if is_current googletest "$googletest_stamp"; then echo "== GoogleTest for Windows: current, skipped"
else step "GoogleTest $googletest_version for Windows" build_googletest; fi
# xxHash is used from its header alone (XXH_INLINE_ALL): Debian's, as the Linux build uses it.
mkdir -p "$libs_prefix/include"
cp /usr/include/xxhash.h "$libs_prefix/include/"
if is_current qt "$qt_stamp"; then echo "== Qt $qt_version for Windows: current in $qt_prefix, skipped"
else step "Qt $qt_version (qtbase) for Windows" build_qt; fi

echo
echo "Windows prefixes in $cache:"
for t in "${timings[@]}"; do echo "  $t"; done
