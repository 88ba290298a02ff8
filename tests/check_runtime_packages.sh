#!/usr/bin/env bash
# check_runtime_packages.sh BUILD_DIR PACKAGE...
# The programs load files that they do not link: Qt's platform plugins, Qt's own texts in Chinese,
# the face set's files (chart/render/face_set.h) and the desktop's opener. The Debian package of each must be
# named in scripts/install-deps.sh and be a dependency of the Debian package: one of PACKAGE...
# (its own dependencies) or the package of a library the programs link (which dpkg-shlibdeps
# adds). Otherwise a new machine or an installed package goes without it. The linked libraries
# themselves must be found and come from Debian packages, where dpkg-shlibdeps looks for them.
set -euo pipefail
build=$1
shift
cd "$(dirname "$0")/.."
installs=" $(bash scripts/install-deps.sh --list | tr '\n' ' ') "
depends=" $* "
status=0

fail() {
  echo "$1"
  status=1
}

plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
declare -A loaded=(
  ["$plugins/platforms/libqxcb.so"]="the window's platform on a desktop"
  ["$plugins/platforms/libqoffscreen.so"]="the platform of qta-cli, the help build and the tests"
  ["$(qtpaths6 --query QT_INSTALL_TRANSLATIONS)/qtbase_zh_CN.qm"]="Qt's own texts in Chinese"
)
# The face set's files, as chart/render/face_set_posix.cpp names them.
while read -r file; do
  loaded[$file]="a face of the set"
done < <(grep -o '"/usr/share/fonts/[^"]*"' chart/render/face_set_posix.cpp | tr -d '"')
for program in xdg-mime xdg-open; do
  loaded[$(command -v "$program" || echo "no program $program")]="the desktop's opener $program"
done

# The libraries the programs link, one "name path" a line ("name not found" when missing).
linked=$(for program in qta-viewer qta-cli; do ldd "$build/$program"; done |
  sed -n 's/^\s*\(\S*\) => \(not found\|\S*\) .*/\1 \2/p; s/^\s*\(\S*\) => \(not found\)$/\1 \2/p' |
  sort -u)

# The Debian package of every file, asked of dpkg once: each file under its own path and under
# the path its links lead to (dpkg knows a library by the path in its package, /lib or /usr/lib).
declare -A owner
files=("${!loaded[@]}")
while read -r _ path; do [ "$path" = "not found" ] || files+=("$path"); done <<< "$linked"
for file in "${files[@]}"; do
  if [ -e "$file" ]; then files+=("$(realpath "$file")"); fi
done
while IFS= read -r line; do
  package=${line%%: *}
  owner[${line#*: }]=${package%%:*}
done < <(dpkg-query -S "${files[@]}" 2> /dev/null | grep -v '^diversion' || true)
package_of() { echo "${owner[$1]:-${owner[$(realpath "$1")]:-}}"; }

while read -r library path; do
  if [ "$path" = "not found" ]; then
    fail "$library is not found"
  elif [ -z "$(package_of "$path")" ]; then
    fail "$path belongs to no Debian package"
  else
    depends+="$(package_of "$path") "
  fi
done <<< "$linked"

for file in "${!loaded[@]}"; do
  what=${loaded[$file]}
  if [ ! -e "$file" ]; then
    fail "missing: $file ($what)"
    continue
  fi
  package=$(package_of "$file")
  if [ -z "$package" ]; then
    fail "$file ($what) belongs to no Debian package"
    continue
  fi
  [[ $installs == *" $package "* ]] || fail "$package ($what) is not in scripts/install-deps.sh"
  [[ $depends == *" $package "* ]] || fail "$package ($what) is not in the package's Depends"
  echo "$package: $file ($what)"
done
exit $status
