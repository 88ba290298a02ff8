#!/usr/bin/env bash
# Builds, once, what the Windows build of the viewer links against: Qt (qtbase of the installed
# Qt version, from Debian's source package), libzip and GoogleTest, cross-compiled with
# MinGW-w64 into a cache folder (QTA_WINDOWS_CACHE, default ~/.cache/qta-windows). A part whose
# prefix is complete is skipped. Prints where the time went.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
toolchain="$root/cmake/mingw-w64.cmake"
cache="${QTA_WINDOWS_CACHE:-$HOME/.cache/qta-windows}"
jobs="$(nproc)"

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
    dpkg-dev
}

# fetch_source PACKAGE: unpacks Debian's source of PACKAGE under $cache/src, prints its folder.
fetch_source() {
  local package="$1"
  mkdir -p "$cache/src/$package"
  (cd "$cache/src/$package" &&
     { ls -d */ >/dev/null 2>&1 || apt-get source -qq "$package" >/dev/null; })
  local dir
  dir="$(find "$cache/src/$package" -mindepth 1 -maxdepth 1 -type d | head -n1)"
  [ -n "$dir" ] || { echo "no source of $package" >&2; return 1; }
  echo "$dir"
}

qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null | sed 's/[+~-].*//')"
[ -n "$qt_version" ] || { bash scripts/install-deps.sh; qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/[+~-].*//')"; }
qt_prefix="$cache/qt-$qt_version"
libs_prefix="$cache/libs"

build_qt() {
  local src
  src="$(fetch_source qt6-base)"
  local build="$cache/build/qtbase"
  rm -rf "$build"
  mkdir -p "$build"
  cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_xml=OFF -DFEATURE_accessibility=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_direct2d=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF \
    >"$cache/qt-configure.log" 2>&1 || { tail -n 40 "$cache/qt-configure.log"; return 1; }
  cmake --build "$build" --parallel "$jobs" >"$cache/qt-build.log" 2>&1 ||
    { tail -n 40 "$cache/qt-build.log"; return 1; }
  cmake --install "$build" >"$cache/qt-install.log" 2>&1 ||
    { tail -n 40 "$cache/qt-install.log"; return 1; }
  rm -rf "$build"
  touch "$qt_prefix/.complete"
}

build_libzip() {
  local src
  src="$(fetch_source libzip)"
  local build="$cache/build/libzip"
  rm -rf "$build"
  cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$libs_prefix" -DBUILD_SHARED_LIBS=OFF \
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    >"$cache/libzip.log" 2>&1 || { tail -n 40 "$cache/libzip.log"; return 1; }
  cmake --build "$build" --parallel "$jobs" >>"$cache/libzip.log" 2>&1 &&
    cmake --install "$build" >>"$cache/libzip.log" 2>&1 ||
    { tail -n 40 "$cache/libzip.log"; return 1; }
  rm -rf "$build"
  touch "$libs_prefix/.libzip-complete"
}

build_googletest() {
  local build="$cache/build/googletest"
  rm -rf "$build"
  cmake -S /usr/src/googletest -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$libs_prefix" -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF \
    >"$cache/googletest.log" 2>&1 || { tail -n 40 "$cache/googletest.log"; return 1; }
  cmake --build "$build" --parallel "$jobs" >>"$cache/googletest.log" 2>&1 &&
    cmake --install "$build" >>"$cache/googletest.log" 2>&1 ||
    { tail -n 40 "$cache/googletest.log"; return 1; }
  rm -rf "$build"
  touch "$libs_prefix/.googletest-complete"
}

mkdir -p "$cache"
step "tools (MinGW-w64, dpkg-dev)" install_tools
if [ ! -f "$qt_prefix/.complete" ] || [ ! -f "$libs_prefix/.libzip-complete" ]; then
  step "deb-src entry, apt-get update" add_deb_src
fi
if [ -f "$libs_prefix/.libzip-complete" ]; then
  echo "== libzip for Windows: complete, skipped"
else
  step "libzip for Windows" build_libzip
fi
if [ -f "$libs_prefix/.googletest-complete" ]; then
  echo "== GoogleTest for Windows: complete, skipped"
else
  step "GoogleTest for Windows" build_googletest
fi
if [ -f "$qt_prefix/.complete" ]; then
  echo "== Qt $qt_version for Windows: complete in $qt_prefix, skipped"
else
  step "Qt $qt_version (qtbase) for Windows" build_qt
fi

echo
echo "Windows prefixes in $cache:"
for t in "${timings[@]}"; do echo "  $t"; done
