#!/usr/bin/env bash
# Checks that a new Debian 12 machine needs nothing but the README's commands, and that the Debian
# package installs and runs with apt alone. Run as root; it takes a while (a full build and every
# test inside a minimal Debian root).
#
# A minimal Debian 12 root (debootstrap --variant=minbase) is made once and kept under
# /var/cache/qta-fresh/. Each check copies it twice:
#  - the first copy gets a clean clone of this repository's HEAD (committed files only) and runs
#    the test command, which must pass with no test skipped; then the run command, whose viewer
#    opens the example on the offscreen platform and quits (--quit-after-load); then
#    scripts/package.sh; then scripts/check-faces.sh renders the example's pictures and reports
#    with the package's qta-cli, a crowd of other fonts is installed (as LibreOffice, ImageMagick
#    and desktops bring them), they are rendered again and compared, and the tests run again;
#  - the second copy installs that package with apt-get, runs the installed qta-cli (dump, report
#    as .docx and .pdf, evaluate) and qta-viewer on the example, and removes the package again,
#    which must leave none of its files. The reports are read in the first copy, which has the
#    readers: four pictures (the PDF's as vectors), the Chinese text, a CJK font in the PDF.
# Each root sees its own /proc, a private /tmp and a /dev of its own with the few nodes a build
# needs; downloaded packages are kept in /var/cache/qta-fresh/apt-archives for the next check
# (QTA_FRESH_CACHE names another folder for all of it).
# With --windows it checks the Windows build instead: in a copy of the root, with an empty cache,
# scripts/windows/build-qt.sh (Qt and the libraries from Debian's sources), build.sh (the
# programs, the zip and the installer) and test.sh (every test under Wine); on two cores Qt alone
# takes over an hour.
# Prints each step with its time; a failed step stops the check with its log's last lines. Exit 0
# only when every step passed.
set -euo pipefail
windows=0
case "${1:-}" in
  --windows) windows=1 ;;
  "") ;;
  *) echo "usage: check-fresh.sh [--windows]" >&2; exit 2 ;;
esac

cache=${QTA_FRESH_CACHE:-/var/cache/qta-fresh}
suite=bookworm
mirror=http://deb.debian.org/debian
base=$cache/$suite-minbase
work=$cache/work
logs=$cache/logs
root_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
clone=/root/qta-viewer

if [ "$(id -u)" -ne 0 ]; then
  echo "check-fresh.sh: needs root (it runs debootstrap, mount and chroot): sudo bash $0" >&2
  exit 1
fi
if ! PATH=$PATH:/usr/sbin:/sbin command -v debootstrap > /dev/null; then
  echo "check-fresh.sh: needs debootstrap: apt-get install debootstrap" >&2
  exit 1
fi
export PATH=$PATH:/usr/sbin:/sbin
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)

mkdir -p "$cache/apt-archives/partial" "$cache/debootstrap-debs"
exec 9> "$cache/lock"
flock -n 9 || {
  echo "check-fresh.sh: another check is running ($cache/lock)" >&2
  exit 1
}

# Ends the processes still running inside DIR, unmounts everything under it and removes it; a
# mount that cannot be undone keeps the folder where it is rather than removing through it.
remove_tree() {
  local dir=$1 pid link mount
  [ -e "$dir" ] || return 0
  for pid in /proc/[0-9]*; do
    link=$(readlink "$pid/root" 2> /dev/null) || continue
    if [[ $link == "$dir" || $link == "$dir"/* ]]; then kill -KILL "${pid#/proc/}" 2> /dev/null || true; fi
  done
  while read -r mount; do
    umount "$mount" 2> /dev/null || umount -l "$mount"
  done < <(awk -v d="$dir" '$2 == d || index($2, d "/") == 1 { print $2 }' /proc/self/mounts |
    sort -r)
  if awk -v d="$dir" 'index($2, d "/") == 1 { found = 1 } END { exit !found }' /proc/self/mounts; then
    echo "check-fresh.sh: $dir still has mounts; left in place" >&2
    return 1
  fi
  rm -rf --one-file-system "$dir"
}

step_number=0
step_log=
step_pid=
cleanup() {
  if [ -n "$step_pid" ]; then kill -KILL -- "-$step_pid" 2> /dev/null || true; fi
  remove_tree "$work" || true
  remove_tree "$base.partial" || true
}
trap cleanup EXIT
trap 'echo "check-fresh.sh: interrupted" >&2; exit 130' INT TERM HUP

summary=()
# step NAME COMMAND...: runs COMMAND (in a subshell that stops at its first failing command) with
# its output in a log of its own and prints how long it took; a failure ends the check with the
# step's name and the log's last lines. The subshell is a process group of its own (set -m), which
# the cleanup ends when the check is interrupted.
step() {
  local name=$1 start=$SECONDS status elapsed time
  shift
  step_number=$((step_number + 1))
  step_log=$(printf '%s/%02d.log' "$logs" "$step_number")
  printf '%2d. %s ... ' "$step_number" "$name"
  set +e
  (
    set -e
    "$@"
  ) < /dev/null > "$step_log" 2>&1 &
  step_pid=$!
  wait "$step_pid"
  status=$?
  step_pid=
  set -e
  elapsed=$((SECONDS - start))
  time=$(printf '%dm%02ds' $((elapsed / 60)) $((elapsed % 60)))
  if [ $status -ne 0 ]; then
    echo "FAILED after $time"
    echo "check-fresh.sh: step \"$name\" failed; the last lines of $step_log:"
    tail -n 40 "$step_log" | sed 's/^/    /'
    exit 1
  fi
  echo "ok ($time)"
  summary+=("$(printf '%8s  %s' "$time" "$name")")
}

# in_root DIR SCRIPT: runs SCRIPT with bash as root inside DIR, in a clean environment.
in_root() {
  chroot "$1" /usr/bin/env -i HOME=/root PATH="$root_path" TERM=dumb \
    /bin/bash -euo pipefail -c "cd /root; $2"
}

make_base() {
  remove_tree "$base.partial"
  debootstrap --variant=minbase --cache-dir="$cache/debootstrap-debs" "$suite" "$base.partial" \
    "$mirror"
  mv "$base.partial" "$base"
}

# A copy of the base at DIR with the sources of an installed Debian 12 (its updates and security
# fixes), no services started by packages, the machine's name servers, its own /proc, a private
# /tmp and a /dev of its own.
make_root() {
  local dir=$1
  cp -a "$base" "$dir"
  cat > "$dir/etc/apt/sources.list" << EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb http://security.debian.org/debian-security $suite-security main
EOF
  printf '#!/bin/sh\nexit 101\n' > "$dir/usr/sbin/policy-rc.d"
  chmod 755 "$dir/usr/sbin/policy-rc.d"
  cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
  mount -t proc proc "$dir/proc"
  mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$dir/tmp"
  mount -t tmpfs -o mode=755,nosuid tmpfs "$dir/dev"
  local node name major minor
  for node in "null 1 3" "zero 1 5" "full 1 7" "random 1 8" "urandom 1 9" "tty 5 0"; do
    read -r name major minor <<< "$node"
    mknod -m 666 "$dir/dev/$name" c "$major" "$minor"
  done
  mkdir -m 755 "$dir/dev/pts"
  mkdir -m 1777 "$dir/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$dir/dev/pts"
  ln -s pts/ptmx "$dir/dev/ptmx"
  ln -s /proc/self/fd "$dir/dev/fd"
  ln -s /proc/self/fd/0 "$dir/dev/stdin"
  ln -s /proc/self/fd/1 "$dir/dev/stdout"
  ln -s /proc/self/fd/2 "$dir/dev/stderr"
  mount --bind "$cache/apt-archives" "$dir/var/cache/apt/archives"
}

clone_head() {
  git clone --quiet --no-local --no-checkout "$repo" "$work/dev$clone"
  git -C "$work/dev$clone" checkout --quiet --detach "$commit"
}

# The test command, with no test skipped (as root every test applies).
test_command() {
  in_root "$work/dev" "cd $clone && bash scripts/test.sh"
  local skipped
  skipped=$(grep '(Skipped)' "$step_log" || true)
  if [ -n "$skipped" ]; then
    echo "skipped tests:"
    echo "$skipped"
    return 1
  fi
}

# Fonts that other packages bring to a desktop: none of them may change a picture or a report.
crowd="fonts-liberation fonts-droid-fallback fonts-wqy-zenhei fonts-arphic-ukai gsfonts fonts-dejavu-extra"

# The example's pictures and reports rendered by the package's qta-cli, then again with the crowd
# of fonts installed, and compared; the tests then pass with the crowd too.
faces_check() {
  in_root "$work/dev" "cd $clone
    bash scripts/check-faces.sh render build/release/qta-cli /tmp/faces-before
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $crowd
    bash scripts/check-faces.sh render build/release/qta-cli /tmp/faces-after
    bash scripts/check-faces.sh compare /tmp/faces-before /tmp/faces-after"
}

crowd_tests() {
  in_root "$work/dev" "cd $clone && ctest --preset test -j2 --no-tests=error"
  ! grep -q '(Skipped)' "$step_log"
}

run_command() {
  in_root "$work/dev" "cd $clone && QT_QPA_PLATFORM=offscreen bash scripts/run.sh --quit-after-load"
}

# The package's path in the clone, as scripts/package.sh prints it last.
package_path() { cat "$work/package"; }

build_package() {
  in_root "$work/dev" "cd $clone && bash scripts/package.sh"
  tail -n 1 "$step_log" > "$work/package"
  cp "$work/dev$clone/$(package_path)" "$cache/"
}

# Debian's own checks of the package: no error and no warning.
lint_package() {
  in_root "$work/dev" "apt-get install -y -qq --no-install-recommends lintian
    lintian --fail-on error,warning $clone/$(package_path)"
}

install_package() {
  cp "$work/dev$clone/$(package_path)" "$work/dev$clone/samples/example.QTA" "$work/install/tmp/"
  in_root "$work/install" "apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
      /tmp/$(basename "$(package_path)")"
}

run_installed() {
  in_root "$work/install" "cd /tmp
    qta-viewer --version && qta-cli --version
    qta-cli dump example.QTA > dump.json && grep -q '\"loaded\":true' dump.json
    qta-cli report example.QTA report.docx
    qta-cli report example.QTA report.pdf
    qta-cli evaluate example.QTA > evaluation.json && grep -q '\"achieved\"' evaluation.json
    QT_QPA_PLATFORM=offscreen qta-viewer --quit-after-load example.QTA
    test -f /usr/share/qta-viewer/Hint_Help50.pdf
    zcat /usr/share/man/man1/qta-cli.1.gz > qta-cli.1
    for command in dump charts report export evaluate batch; do
      grep -q \"^.SS \\\"\$command:\" qta-cli.1
    done"
}

# The reports of the installed qta-cli, read in the first root: python-docx counts the .docx's
# pictures and reads its text; poppler reads the PDF's text and fonts, where the four charts are
# drawn as vectors (their titles are text, and the PDF holds no raster picture).
read_reports() {
  cp "$work/install/tmp/report.docx" "$work/install/tmp/report.pdf" "$work/dev/tmp/"
  in_root "$work/dev" "cd /tmp
    python3 -c 'import docx, sys
d = docx.Document(\"report.docx\")
text = \"\\n\".join(p.text for p in d.paragraphs)
print(len(d.inline_shapes), \"pictures\"); print(text)
sys.exit(len(d.inline_shapes) != 4 or \"时效小结\" not in text)'
    pdftotext -enc UTF-8 report.pdf report.txt
    grep 时效小结 report.txt
    test \"\$(grep -c 'Time_S（时效曲线' report.txt)\" -eq 2
    test \"\$(grep -E -c '时效前扫频曲线|时效后扫频曲线' report.txt)\" -eq 2
    test \"\$(pdfimages -list report.pdf | tail -n +3 | wc -l)\" -eq 0
    pdffonts report.pdf | grep 'Noto.*CJK'"
}

remove_package() {
  in_root "$work/install" "dpkg-query -L qta-viewer > /tmp/files
    apt-get remove -y qta-viewer
    left=0
    while read -r f; do
      if [ ! -d \"\$f\" ] && [ -e \"\$f\" -o -L \"\$f\" ]; then echo \"left behind: \$f\"; left=1; fi
    done < /tmp/files
    exit \$left"
}

set -m
remove_tree "$work"
rm -rf "$logs"
mkdir -p "$work" "$logs"
echo "Checking $commit on a new $suite root (logs in $logs)"
if [ -n "$(git -C "$repo" status --porcelain)" ]; then
  echo "(uncommitted changes in $repo are not part of the check)"
fi
if [ -d "$base" ]; then
  echo "    the minimal $suite root is kept in $base"
else
  step "make a minimal Debian root ($suite, minbase)" make_base
fi
step "copy the root for the developer" make_root "$work/dev"
step "clone HEAD into it" clone_head
if [ $windows -eq 1 ]; then
  step "Windows Qt and libraries, empty cache: scripts/windows/build-qt.sh" \
    in_root "$work/dev" "cd $clone && bash scripts/windows/build-qt.sh"
  step "Windows programs, zip and installer: scripts/windows/build.sh" \
    in_root "$work/dev" "cd $clone && bash scripts/windows/build.sh"
  step "Windows tests under Wine: scripts/windows/test.sh" \
    in_root "$work/dev" "cd $clone && bash scripts/windows/test.sh"
  echo "PASSED: the Windows build of $commit"
  printf '%s\n' "${summary[@]}"
  exit 0
fi
step "test command: bash scripts/test.sh" test_command
step "run command: bash scripts/run.sh --quit-after-load (offscreen)" run_command
step "build the Debian package: bash scripts/package.sh" build_package
step "lintian on the package: no error, no warning" lint_package
step "the same pictures and reports with a crowd of other fonts installed" faces_check
step "the tests again, the crowd of fonts installed" crowd_tests
step "copy the root for the operator" make_root "$work/install"
step "install the package with apt-get" install_package
step "run the installed programs on the example" run_installed
step "read the installed qta-cli's reports" read_reports
step "remove the package: apt-get remove qta-viewer" remove_package
echo "PASSED: $commit; the package is $cache/$(basename "$(package_path)")"
printf '%s\n' "${summary[@]}"
