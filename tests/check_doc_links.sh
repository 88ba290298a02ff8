#!/usr/bin/env bash
# Checks the documents a reader follows from the README: every relative link in README.md and
# docs/*.md names a file or folder that exists, a link with #anchor names a heading of its Markdown
# file (as the anchors GitHub makes from headings), and the README stays short.
set -euo pipefail
export LC_ALL=C.UTF-8 # the heading's letters, Chinese among them, are letters to ${s,,} and [:alnum:]
source_dir=$1
readme_limit=120
failed=0

# The anchor GitHub gives a heading: lower case, no punctuation or symbols but - and _, a space a -.
slug() {
  local s=${1,,}
  s=${s//[^[:alnum:] _-]/}
  printf '%s' "${s// /-}"
}

# The anchors of a Markdown file's ATX headings, one a line; a repeated one gets -1, -2, ...
anchors() {
  local line text anchor fenced=0
  local -A seen=()
  while IFS= read -r line || [ -n "$line" ]; do
    if [[ $line =~ ^\ {0,3}(\`\`\`|~~~) ]]; then
      fenced=$((1 - fenced))
      continue
    fi
    if [ $fenced -ne 0 ] || ! [[ $line =~ ^#{1,6}\ +(.*)$ ]]; then
      continue
    fi
    text=${BASH_REMATCH[1]}
    if [[ $text =~ ^(.*)\ +#+\ *$ ]]; then # the closing #s
      text=${BASH_REMATCH[1]}
    fi
    if [[ $text =~ ^(.*[^\ ])\ +$ ]]; then
      text=${BASH_REMATCH[1]}
    fi
    while [[ $text =~ \[([^]]*)\]\([^\)]*\) ]]; do # a link in a heading reads as its text
      text=${text/"${BASH_REMATCH[0]}"/"${BASH_REMATCH[1]}"}
    done
    anchor=$(slug "$text")
    if [ -n "${seen[$anchor]+x}" ]; then
      seen[$anchor]=$((seen[$anchor] + 1))
      anchor="$anchor-${seen[$anchor]}"
    else
      seen[$anchor]=0
    fi
    printf '%s\n' "$anchor"
  done <"$1"
}

# The targets of a Markdown file's links and images, as "LINE TARGET", outside code.
link_targets() {
  local line rest number=0 fenced=0
  while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    if [[ $line =~ ^\ {0,3}(\`\`\`|~~~) ]]; then
      fenced=$((1 - fenced))
      continue
    fi
    [ $fenced -eq 0 ] || continue
    rest=$line
    while [[ $rest =~ \`[^\`]*\` ]]; do
      rest=${rest/"${BASH_REMATCH[0]}"/}
    done
    if [[ $rest =~ ^\ {0,3}\[[^]]+\]:\ *([^\ ]+) ]]; then # a reference definition
      printf '%s %s\n' "$number" "${BASH_REMATCH[1]}"
    fi
    while [[ $rest =~ \]\(\ *\<?([^\)\ \>]*)\>?(\ +\"[^\"]*\")?\ *\) ]]; do
      printf '%s %s\n' "$number" "${BASH_REMATCH[1]}"
      rest=${rest#*"${BASH_REMATCH[0]}"}
    done
  done <"$1"
}

cd "$source_dir"
documents=(README.md docs/*.md)
for document in "${documents[@]}"; do
  while read -r number target; do
    case $target in
      '' | [a-zA-Z]*:* | //*) continue ;; # absolute addresses are not the repository's to keep
    esac
    path=${target%%#*}
    anchor=${target#"$path"}
    anchor=${anchor#\#}
    folder=
    [[ $document != */* ]] || folder=${document%/*}/
    file=$document
    [ -z "$path" ] || file=$folder$path
    if [ ! -e "$file" ]; then
      echo "$document:$number: $target: no file $file"
      failed=1
    elif [ -n "$anchor" ]; then
      if [[ $file != *.md ]] || [ -d "$file" ]; then
        echo "$document:$number: $target: an anchor into $file, which has no headings"
        failed=1
      elif ! grep -qxF -- "$anchor" <<<"$(anchors "$file")"; then
        echo "$document:$number: $target: no heading of $file makes the anchor #$anchor"
        failed=1
      fi
    fi
  done < <(link_targets "$document")
done

lines=$(wc -l <README.md)
if [ "$lines" -ge $readme_limit ]; then
  echo "README.md has $lines lines; a README read in two minutes has fewer than $readme_limit"
  failed=1
fi
exit $failed
