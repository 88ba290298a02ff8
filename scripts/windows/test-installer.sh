#!/usr/bin/env bash
# test-installer.sh SETUP RECORD OUT: tests the Windows installer under Wine, in a Wine prefix of
# its own under OUT:
#  1. a silent install for the current user: the files, the Start-menu entries, the entry in the
#     list of installed programs (version, publisher, uninstall commands) and the record file type
#     under HKCU\Software\Classes, read back with `wine reg query`; the installed qta-cli.exe runs;
#  2. a silent uninstall: no file, Start-menu entry or key of the program is left;
#  3. a silent install for all users: the same under HKLM; RECORD is opened through the file type
#     (`wine start`, as a double-click in Explorer does) and the viewer's window must show it in its
#     caption (a screenshot is kept in OUT); Wine does not merge HKCU\Software\Classes into
#     HKEY_CLASSES_ROOT as Windows does, so the per-user file type is read back but not started;
#  4. a silent uninstall keeps the user's settings that the viewer wrote; a last install and
#     uninstall with /RemoveSettings removes them, and the prefix is as it was before the first
#     install.
# Exit 0 when every check passed; each failed check is named on standard error.
set -euo pipefail
setup="$(realpath "$1")" record="$(realpath "$2")" out="$3"
product="QTA-50 时效记录查看程序"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\QTAViewer'
progid='QTAViewer.Record'
version="$(basename "$setup" | sed -n 's/^qta-viewer-\(.*\)-win64-setup\.exe$/\1/p')"

rm -rf "$out"
mkdir -p "$out"
export WINEPREFIX="$out/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8
wine wineboot -i >/dev/null 2>&1
wineserver -w
user_dir="$(cd "$WINEPREFIX/drive_c/users" && ls -d */ | grep -v Public | head -n1)"
user_dir="$WINEPREFIX/drive_c/users/${user_dir%/}"
per_user_dir="$user_dir/AppData/Local/Programs/$product"
all_users_dir="$WINEPREFIX/drive_c/Program Files/$product"
menu_name="Microsoft/Windows/Start Menu/Programs/$product"

failed=0
check() { # check TEXT COMMAND...: runs COMMAND; a failure is told with TEXT
  local text="$1"; shift
  if "$@"; then echo "  ok: $text"; else echo "  FAILED: $text" >&2; failed=1; fi
}
# value ROOT\KEY NAME: the text of a registry value (the default value for an empty NAME), read
# from `wine reg export` (UTF-16, which the console's code page cannot garble).
value() {
  local file="$out/value.reg" name="\"$2\""
  [ -n "$2" ] || name="@"
  wine reg export "$1" "$(winepath -w "$file" 2>/dev/null)" /y >/dev/null 2>&1 || return 0
  iconv -f UTF-16LE -t UTF-8 "$file" | tr -d '\r' | awk -v key="[${1/HKCU/HKEY_CURRENT_USER}]" \
    -v name="$name" 'BEGIN { sub(/\[HKLM/, "[HKEY_LOCAL_MACHINE", key) }
      /^\[/ { inside = (tolower($0) == tolower(key)) } inside && index($0, name "=") == 1 {
        text = substr($0, length(name) + 2); gsub(/^"|"$/, "", text)
        gsub(/\\"/, "\"", text); gsub(/\\\\/, "\\", text); print text; exit }'
}
has_value() { [ "$(value "$1" "$2")" = "$3" ]; }
no_key() { ! wine reg query "$1" >/dev/null 2>&1; }
# The files of the prefix and every registry key or value that names the program, to compare the
# prefix after an uninstall with the prefix before the install (Wine's own folders aside, and the
# per-user programs folder, which Windows keeps).
snapshot() {
  wineserver -w
  (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path '*/Temp' -prune -o -print |
    grep -v '^\./users/[^/]*/AppData/Local/Programs$' | LC_ALL=C sort)
  grep -ih -e 'QTAViewer' -e 'qta-viewer' -e '\.QTA' "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" |
    sed 's/\] [0-9]*$/]/' | LC_ALL=C sort || true
}
installed() { # installed ROOT DIR: what an install into DIR with its keys under ROOT leaves
  local root="$1" dir="$2" menu="$3"
  check "$root: program files" test -f "$dir/qta-viewer.exe" -a -f "$dir/qta-cli.exe" \
    -a -f "$dir/uninstall.exe" -a -f "$dir/licenses/README.txt"
  check "$root: Start-menu entries" test -f "$menu/$product.lnk" -a -f "$menu/使用说明.lnk" \
    -a -f "$menu/卸载$product.lnk"
  check "$root: installed program's name" has_value "$root\\$key" DisplayName "$product"
  check "$root: version $version" has_value "$root\\$key" DisplayVersion "$version"
  check "$root: publisher" has_value "$root\\$key" Publisher "QTA Viewer Project"
  check "$root: quiet uninstall command" bash -c '[[ "$0" == *"uninstall.exe\" /"*" /S" ]]' \
    "$(value "$root\\$key" QuietUninstallString)"
  check "$root: .QTA is a record" has_value "$root\\Software\\Classes\\.QTA" "" "$progid"
  check "$root: Open with lists the viewer" \
    has_value "$root\\Software\\Classes\\.QTA\\OpenWithProgids" "$progid" ""
  check "$root: a record opens in the viewer" bash -c '[[ "$0" == *"qta-viewer.exe\" \"%1\"" ]]' \
    "$(value "$root\\Software\\Classes\\$progid\\shell\\open\\command" "")"
  check "$root: the record icon" bash -c '[[ "$0" == *"qta-viewer.exe\",1" ]]' \
    "$(value "$root\\Software\\Classes\\$progid\\DefaultIcon" "")"
}
uninstalled() { # uninstalled ROOT DIR
  local root="$1" dir="$2"
  check "$root: no program folder" test ! -e "$dir"
  check "$root: no Start-menu folder" test ! -e "$3"
  check "$root: no entry among the installed programs" no_key "$root\\$key"
  check "$root: no record file type" no_key "$root\\Software\\Classes\\$progid"
  check "$root: no .QTA key" no_key "$root\\Software\\Classes\\.QTA"
}
settings_present() { [ -n "$(find "$user_dir/AppData" -path '*/qta/*' -type f 2>/dev/null)" ]; }
settings_absent() { ! settings_present; }

echo "== the prefix before any install"
snapshot >"$out/before.txt"

echo "== install for the current user (silent)"
check "installer status 0" wine "$setup" /S
wineserver -w
installed HKCU "$per_user_dir" "$user_dir/AppData/Roaming/$menu_name"
check "installed qta-cli.exe runs" bash -c \
  'wine "$0/qta-cli.exe" --version 2>/dev/null | grep -q "$1"' "$per_user_dir" "$version"

echo "== uninstall for the current user (silent)"
check "uninstaller status 0" wine "$per_user_dir/uninstall.exe" /S
wineserver -w
uninstalled HKCU "$per_user_dir" "$user_dir/AppData/Roaming/$menu_name"

echo "== install for all users, a record opened through its file type"
check "installer status 0" wine "$setup" /S /AllUsers
wineserver -w
installed HKLM "$all_users_dir" "$WINEPREFIX/drive_c/ProgramData/$menu_name"
display=:93
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
sleep 2
DISPLAY="$display" openbox >/dev/null 2>&1 &
sleep 1
cp "$record" "$out/双击打开.QTA"
DISPLAY="$display" wine start /unix "$out/双击打开.QTA" >/dev/null 2>&1 || true
opened=0
for _ in $(seq 1 60); do
  if DISPLAY="$display" xwininfo -root -tree 2>/dev/null | grep -q '双击打开.QTA'; then opened=1; break; fi
  sleep 1
done
sleep 3
DISPLAY="$display" import -window root "$out/opened-by-association.png" 2>/dev/null || true
check "the viewer's caption names the record opened by its file type" test "$opened" -eq 1
wineserver -k 2>/dev/null || true
kill "$xvfb" 2>/dev/null || true
wineserver -w

echo "== uninstall for all users (silent): the user's settings stay"
check "uninstaller status 0" wine "$all_users_dir/uninstall.exe" /S
wineserver -w
uninstalled HKLM "$all_users_dir" "$WINEPREFIX/drive_c/ProgramData/$menu_name"
check "the viewer's settings are kept" settings_present

echo "== install and uninstall with /RemoveSettings"
check "installer status 0" wine "$setup" /S
wineserver -w
check "uninstaller status 0" wine "$per_user_dir/uninstall.exe" /S /RemoveSettings
wineserver -w
check "the settings are removed" settings_absent
snapshot >"$out/after.txt"
check "the prefix is as before the first install" diff "$out/before.txt" "$out/after.txt"

exit $failed
