#!/usr/bin/env bash
# Builds the viewer for 64-bit Windows (the `windows` preset: qta-viewer.exe, qta-cli.exe and the
# tests), packs the portable folder dist/qta-viewer-<version>-win64.zip and the installer
# dist/qta-viewer-<version>-win64-setup.exe (installer.nsi). Builds the Windows Qt and libraries
# first where they are not current (scripts/windows/build-qt.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
cache="${QTA_WINDOWS_CACHE:-$HOME/.cache/qta-windows}"
triplet=x86_64-w64-mingw32

bash scripts/windows/build-qt.sh
# The native build's packages, and what draws the programs' icons and makes the installer.
bash scripts/install-deps.sh librsvg2-bin icoutils nsis
qt_prefix="$(find "$cache" -maxdepth 1 -type d -name 'qt-*' | sort | tail -n1)"

start=$SECONDS
# The help document is the same on every system; the native build typesets it.
echo "== help document (native build)"
cmake --preset release >/dev/null
cmake --build --preset release --target qta_help >/dev/null
help_pdf="$root/build/release/Hint_Help50.pdf"

echo "== qta-viewer.exe, qta-cli.exe and the tests"
cmake --preset windows -DQTA_PREBUILT_HELP_PDF="$help_pdf" >/dev/null
cmake --build --preset windows
build="$root/build/windows"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"

echo "== packing"
name="qta-viewer-$version-win64"
stage="$root/dist/$name"
rm -rf "$stage" "$root/dist/$name.zip" "$root/dist/$name-setup.exe"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/imageformats" "$stage/translations"
cp "$build/qta-viewer.exe" "$build/qta-cli.exe" "$build/Hint_Help50.pdf" "$stage/"
# What windeployqt would pick for these two programs: the Qt modules they link, the platform
# plugins (windows for the window, offscreen for qta-cli), the native style and the JPEG reader of
# report logos (Qt 6 prints on Windows from Qt6PrintSupport itself); Qt's own texts in Chinese,
# found through qt.conf.
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport; do cp "$qt_prefix/bin/$dll.dll" "$stage/"; done
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$qt_prefix/plugins/platforms/qoffscreen.dll" \
  "$stage/platforms/"
cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp "$qt_prefix/plugins/imageformats/qjpeg.dll" "$stage/imageformats/"
cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$stage/translations/"
# The face set's Chinese faces and signs (Noto Sans and Serif CJK SC, DejaVu Sans), which the
# programs load from their folder "fonts" (chart/render/face_set_windows.cpp; the build copies
# them there from Debian's packages); Arial and Times New Roman are the system's.
cp -r "$build/fonts" "$stage/"
printf '[Paths]\r\nPrefix = .\r\nTranslations = translations\r\n' >"$stage/qt.conf"
# The MinGW-w64 runtime the programs and Qt were built with.
gcc_dir="$(dirname "$("$triplet-g++-posix" -print-libgcc-file-name)")"
cp "$gcc_dir/libstdc++-6.dll" "$gcc_dir/libgcc_s_seh-1.dll" "$stage/"
cp "/usr/$triplet/lib/libwinpthread-1.dll" "$stage/"
# Notepad reads the guide as UTF-8 by its byte-order mark; Windows lines end in CR LF.
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' scripts/windows/README.txt; } >"$stage/README.txt"
find "$stage" \( -name '*.dll' -o -name '*.exe' \) -exec "$triplet-strip" --strip-unneeded {} +
bash scripts/windows/pack-licenses.sh "$stage/licenses"
(cd "$root/dist" && cmake -E tar cf "$name.zip" --format=zip "$name")

echo "== installer"
bash scripts/windows/installer-files.sh "$stage" >"$build/installer-files.nsh"
makensis -V2 -INPUTCHARSET UTF8 -DDEFINES="$build/installer-defines.nsh" \
  -DFILES="$build/installer-files.nsh" -DOUTFILE="$root/dist/$name-setup.exe" \
  scripts/windows/installer.nsi

echo
echo "Built in $((SECONDS - start)) s:"
for file in "dist/$name.zip" "dist/$name-setup.exe"; do
  echo "  $file ($(du -h "$file" | cut -f1))"
done
