#!/usr/bin/env bash
# check-faces.sh render QTA-CLI OUTDIR
# check-faces.sh compare BEFORE AFTER
# Whether the program draws with its own face set whatever else is installed
# (chart/render/face_set.h). `render` writes with QTA-CLI, from samples/example.QTA, the three
# chart pictures and the plain and the test-report form (with the evaluation) as PDF and .docx
# into OUTDIR, lays each .docx out with LibreOffice, and fails unless each PDF lists only the
# set's faces (pdffonts) and LibreOffice gives each .docx as many pages as the PDF has.
# `compare` fails unless two such folders, rendered on one machine with other fonts installed
# between them, hold the same pictures byte for byte (the charts' and the .docx's), the same PDFs
# but for their creation times, and the same page counts. scripts/check-fresh.sh runs both around installing a crowd of fonts.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "check-faces.sh: $*" >&2
  status=1
}
status=0

pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }

render() {
  local cli=$1 out=$2 report
  rm -rf "$out"
  mkdir -p "$out/charts" "$out/config" "$out/office"
  "$cli" charts samples/example.QTA "$out/charts"
  for format in pdf docx; do
    "$cli" report samples/example.QTA "$out/plain.$format"
    # A counter of its own, so that both runs give the report the same number.
    XDG_CONFIG_HOME="$out/config/$format" "$cli" report samples/example.QTA \
      "$out/form.$format" --evaluation --settings samples/lab.ini --fields samples/fields.json
  done
  soffice "-env:UserInstallation=file://$out/office/profile" --headless --convert-to pdf \
    --outdir "$out/office" "$out/plain.docx" "$out/form.docx" > /dev/null 2>&1
  for report in plain form; do
    local ours theirs
    ours=$(pages "$out/$report.pdf")
    theirs=$(pages "$out/office/$report.pdf")
    echo "$report: $ours pages; LibreOffice's rendering of the .docx: $theirs pages"
    [ "$ours" = "$theirs" ] || fail "$report: the PDF has $ours pages, LibreOffice's $theirs"
    # The faces' names after the subset tag: only the set's.
    local faces
    faces=$(pdffonts "$out/$report.pdf" | tail -n +3 | awk '{ print $1 }' | sed 's/^[A-Z]*+//' |
      sort -u)
    echo "$report.pdf's faces: ${faces//$'\n'/ }"
    while read -r face; do
      case $face in
        LiberationSans* | LiberationSerif* | NotoSansCJK* | NotoSerifCJK* | DejaVuSans | DejaVuSans-Bold) ;;
        *) fail "$report.pdf holds the face $face, which is not of the set" ;;
      esac
    done <<< "$faces"
  done
}

# The names and checksums of a .docx's pictures.
pictures() {
  /usr/bin/python3 -c 'import hashlib, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
for n in sorted(z.namelist()):
    if n.startswith("word/media/"): print(n, hashlib.sha256(z.read(n)).hexdigest())' "$1"
}

# The PDF without its creation time.
timeless() { sed 's|/CreationDate ([^)]*)||' "$1"; }

compare() {
  local before=$1 after=$2 file
  for file in "$before"/charts/*; do
    cmp -s "$file" "$after/charts/${file##*/}" || fail "the picture ${file##*/} differs"
  done
  [ "$(ls "$before/charts")" = "$(ls "$after/charts")" ] || fail "other pictures"
  for file in plain.pdf form.pdf office/plain.pdf office/form.pdf; do
    [ "$(pages "$before/$file")" = "$(pages "$after/$file")" ] || fail "$file: other page counts"
  done
  for file in plain.pdf form.pdf; do
    cmp -s <(timeless "$before/$file") <(timeless "$after/$file") || fail "$file differs"
  done
  # The .docx's pictures.
  for file in plain.docx form.docx; do
    [ "$(pictures "$before/$file")" = "$(pictures "$after/$file")" ] ||
      fail "$file: its pictures differ"
  done
  echo "pictures and PDFs alike, page counts alike"
}

case ${1:-} in
  render) render "$2" "$3" ;;
  compare) compare "$2" "$3" ;;
  *)
    echo "usage: check-faces.sh render QTA-CLI OUTDIR | compare BEFORE AFTER" >&2
    exit 2
    ;;
esac
exit $status
