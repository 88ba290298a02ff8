#!/usr/bin/env bash
# Installs the build into a staging folder and checks the documents of the installed programs:
# qta-cli(1) has a section for every command of `qta-cli --help` holding that command's synopsis
# as `qta-cli COMMAND --help` prints it, qta-viewer(1) lists the viewer's options, the guide lies
# in the program's data folder (not among the programs), the copyright and changelog where
# Debian keeps them.
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr > /dev/null
usr="$stage/usr"
fail() { echo "$*" >&2; exit 1; }
# The text of a manual page with roff's escapes of '-' and of fonts undone.
page_text() {
  zcat "$usr/share/man/man1/$1.1.gz" |
    sed 's/\\-/-/g; s/\\(aq/'"'"'/g; s/\\f[BIRP]//g; s/\\[,/]//g'
}

cli_page=$(page_text qta-cli) || fail "no qta-cli(1)"
commands=$("$build/qta-cli" --help | sed -n 's/^\([a-z]*\):$/\1/p')
[ "$(echo "$commands" | wc -l)" -ge 6 ] || fail "qta-cli --help names too few commands: $commands"
for command in $commands; do
  grep -q "^\.SS \"$command:\"" <<< "$cli_page" || fail "qta-cli(1) has no section $command"
  # The synopsis is the help's lines up to the first empty one, its words in one line.
  synopsis=$("$build/qta-cli" "$command" --help | sed '/^$/q' | sed 's/^usage: //' | xargs)
  tr -s ' \n' '  ' <<< "$cli_page" | grep -qF -- "$synopsis" ||
    fail "qta-cli(1) lacks the synopsis: $synopsis"
done
grep -q '^\.SS "Exit status:"' <<< "$cli_page" || fail "qta-cli(1) has no exit statuses"
viewer_page=$(page_text qta-viewer) || fail "no qta-viewer(1)"
for option in --reset-settings --quit-after-load --help --version; do
  grep -qF -- "$option" <<< "$viewer_page" || fail "qta-viewer(1) lacks $option"
done

test -f "$usr/share/qta-viewer/Hint_Help50.pdf" || fail "the guide is not in /usr/share/qta-viewer"
test ! -e "$usr/bin/Hint_Help50.pdf" || fail "the guide is among the programs"
test -f "$usr/share/doc/qta-viewer/copyright" || fail "no copyright file"
zcat "$usr/share/doc/qta-viewer/changelog.gz" | head -n1 | grep -q '^qta-viewer (' ||
  fail "no changelog"
echo "manual pages of $(echo $commands | wc -w) commands, guide, copyright and changelog installed"
