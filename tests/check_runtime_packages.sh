#!/usr/bin/env bash
# check_runtime_packages.sh BUILD_DIR PACKAGE...
# The programs load files that they do not link: Qt's platform plugins, Qt's own texts in Chinese,
# the CJK fonts the reports name and the desktop's opener. The Debian package of each must be
# named in scripts/install-deps.sh and be a dependency of the Debian package: one of PACKAGE...
# (its own dependencies) or the package of a library the programs link (which dpkg-shlibdeps
# adds). Otherwise a new machine or an installed package goes without it. The linked libraries
# themselves must be found and come from Debian packages, where dpkg-shlibdeps looks for them.
set -euo pipefail
build=$1
shift
cd "$(dirname "$0")/.."
installs=" $(bash scripts/install-deps.sh --list | tr '\n' ' ') "
status=0

fail() {
  echo "$1"
  status=1
}

# The Debian package that installed FILE (a link's own path or its target's), or nothing.
package_of() {
  { dpkg-query -S "$1" || dpkg-query -S "$(realpath "$1")"; } 2>/dev/null | sed -n '1s/:.*//p'
}

depends=" $* "
for program in qta-viewer qta-cli; do
  while read -r library path; do
    package=$(package_of "$path")
    if [ "$path" = "not found" ]; then
      fail "$program: $library not found"
    elif [ -z "$package" ]; then
      fail "$program: $path belongs to no Debian package"
    else
      depends+="$package "
    fi
  done < <(ldd "$build/$program" | sed -n 's/^\s*\(\S*\) => \(.*\) (0x[0-9a-f]*)$/\1 \2/p
                                           s/^\s*\(\S*\) => \(not found\)$/\1 \2/p')
done

# needs FILE WHAT: FILE, loaded for WHAT, is there and its package installed and depended on.
needs() {
  local file=$1 what=$2 package
  if [ -z "$file" ] || [ ! -e "$file" ]; then
    fail "missing: ${file:-a file} for $what"
    return
  fi
  package=$(package_of "$file")
  if [ -z "$package" ]; then
    fail "$file ($what) belongs to no Debian package"
    return
  fi
  [[ $installs == *" $package "* ]] || fail "$package ($what) is not in scripts/install-deps.sh"
  [[ $depends == *" $package "* ]] || fail "$package ($what) is not in the package's Depends"
  echo "$package: $file ($what)"
}

plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
needs "$plugins/platforms/libqxcb.so" "the window's platform on a desktop"
needs "$plugins/platforms/libqoffscreen.so" "the platform of qta-cli, the help build and the tests"
needs "$(qtpaths6 --query QT_INSTALL_TRANSLATIONS)/qtbase_zh_CN.qm" "Qt's own texts in Chinese"
for family in "Noto Sans CJK SC" "Noto Serif CJK SC"; do
  needs "$(fc-list --format '%{file}\n' ":family=$family:style=Regular" | head -n 1)" \
    "the font $family"
done
for program in xdg-mime xdg-open; do
  needs "$(command -v "$program" || true)" "the desktop's opener $program"
done
exit $status
