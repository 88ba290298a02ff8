#!/usr/bin/env bash
# pack-licenses.sh DIR: the licences of what the Windows folder ships, as Windows text files in
# DIR, with a guide to them (LICENSES.txt: which file covers what, and how to replace the Qt
# libraries).
set -euo pipefail
cd "$(dirname "$0")/../.."
dir="$1"
mkdir -p "$dir"
while IFS='|' read -r name source; do
  sed 's/$/\r/' "$source" >"$dir/$name.txt"
done <<EOF
qta-viewer|LICENSE
Qt|/usr/share/doc/libqt6core6/copyright
LGPL-3|/usr/share/common-licenses/LGPL-3
GPL-3|/usr/share/common-licenses/GPL-3
libzip|/usr/share/doc/libzip4/copyright
zlib|/usr/share/doc/libz-mingw-w64/copyright
SQLite|/usr/share/doc/libsqlite3-dev/copyright
xxHash|/usr/share/doc/libxxhash-dev/copyright
MinGW-w64 GCC runtime|/usr/share/doc/gcc-mingw-w64-base/copyright
MinGW-w64 winpthreads|/usr/share/doc/mingw-w64-x86-64-dev/copyright
Noto CJK fonts|/usr/share/doc/fonts-noto-cjk/copyright
DejaVu fonts|/usr/share/doc/fonts-dejavu-core/copyright
EOF
qt_source="$(dpkg-query -W -f='${source:Package} ${source:Version}' qt6-base-dev)"
{
  printf '\xef\xbb\xbf'
  sed -e "s/@QT_SOURCE@/$qt_source/" -e 's/$/\r/' scripts/windows/LICENSES.txt
} >"$dir/README.txt"
