#!/usr/bin/env bash
# installer-files.sh DIR: the installer's include for the files of the packed folder DIR (see
# installer.nsi): under INSTALL_FILES the folders and File lines, under UNINSTALL_FILES the Delete
# and RMDir lines of the same files and folders, so that the uninstaller removes only what the
# installer put there.
set -euo pipefail
dir="$(cd "$1" && pwd)"
windows_name() { local path="${1#./}"; echo "\$INSTDIR\\${path//\//\\}"; }
listed() { (cd "$dir" && find . -mindepth 1 -type "$1" | LC_ALL=C sort "${@:2}"); }

echo '!ifdef INSTALL_FILES'
listed d | while read -r path; do echo "  CreateDirectory \"$(windows_name "$path")\""; done
listed f | while read -r path; do
  echo "  File \"/oname=$(windows_name "$path")\" \"$dir/${path#./}\""
done
echo '!endif'
echo '!ifdef UNINSTALL_FILES'
listed f | while read -r path; do echo "  Delete \"$(windows_name "$path")\""; done
listed d -r | while read -r path; do echo "  RMDir \"$(windows_name "$path")\""; done
echo '!endif'
