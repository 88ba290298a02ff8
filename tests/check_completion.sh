#!/usr/bin/env bash
# Sources bash-completion and qta-cli's completion and asks for completions as the shell would:
# the commands, a command's options, --format's two formats, records where a record is asked for
# and folders where a folder is.
set -euo pipefail
source_dir=$1
completion=/usr/share/bash-completion/bash_completion
[ -f "$completion" ] || { echo "$completion is missing: install the package bash-completion" >&2; exit 1; }
set +eu
# shellcheck disable=SC1090
source "$completion"
source "$source_dir/app/desktop/qta-cli.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir records reports
touch a.QTA b.qta notes.txt report.pdf

failed=0
# expect "WORDS" "WANTED": the completions of the last word of WORDS, sorted, as one line.
expect() {
  read -ra COMP_WORDS <<< "$1"
  [[ "$1" == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$1"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _qta_cli qta-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sed 's:/$::' | LC_ALL=C sort | xargs)
  if [ "$got" != "$2" ]; then
    echo "\"$1\": got \"$got\", wanted \"$2\""
    failed=1
  fi
}
expect "qta-cli " "--help --version batch charts dump evaluate export index query report"
expect "qta-cli re" "report"
expect "qta-cli dump " "a.QTA b.qta records reports"
expect "qta-cli report a.QTA " "records report.pdf reports"
expect "qta-cli charts a.QTA " "records reports"
expect "qta-cli batch " "records reports"
expect "qta-cli batch records reports --format " "docx pdf"
expect "qta-cli batch records reports --format p" "pdf"
expect "qta-cli report a.QTA out.pdf --ev" "--evaluation"
expect "qta-cli export a.QTA reports --" "--force --help"
expect "qta-cli index records " "records reports"
expect "qta-cli index records --jobs 2 --catalog " "a.QTA b.qta notes.txt records report.pdf reports"
expect "qta-cli query --format " "csv json"
expect "qta-cli query --achieved " "no yes"
expect "qta-cli query --f" "--force --format --from"
exit $failed
