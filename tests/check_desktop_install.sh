#!/usr/bin/env bash
# Installs the build into a staging folder and checks the desktop's side: the entry names an icon
# that is installed as a scalable picture in the hicolor theme, and the entry is valid where the
# validator is at hand.
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr > /dev/null
share="$stage/usr/share"
entry="$share/applications/qta-viewer.desktop"
icon=$(sed -n 's/^Icon=//p' "$entry")
test -n "$icon" || { echo "no Icon= in $entry"; exit 1; }
picture="$share/icons/hicolor/scalable/apps/$icon.svg"
test -f "$picture" || { echo "icon $icon not installed as $picture"; exit 1; }
grep -q '<svg ' "$picture" || { echo "$picture is no SVG picture"; exit 1; }
if command -v desktop-file-validate > /dev/null; then desktop-file-validate "$entry"; fi
echo "icon $icon installed"
