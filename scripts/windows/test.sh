#!/usr/bin/env bash
# Tests the Windows build (scripts/windows/build.sh) under Wine: the unit and window tests, then
# qta-cli.exe on the sample and test records beside the Linux build's qta-cli, what both refuse,
# the causes only Windows has, batches of many records on two workers again and again, the text
# a console shows, the fonts, the fuzz corpus replayed through qta-cli.exe dump, and a screenshot
# of qta-viewer.exe on a virtual display.
# With step names as arguments (those of `steps` below) it runs only those, after building the
# Linux qta-cli they compare with.
# Exit 0 only when every step passed.
set -euo pipefail
steps="unit_tests window_tests cli_outputs refusals causes batch_many console_text fonts fuzz_replay screenshot installer"
asked=("$@")
for key in "${asked[@]}"; do
  [[ " $steps " == *" $key "* ]] || { echo "test.sh: no step $key (the steps: $steps)" >&2; exit 2; }
done
cd "$(dirname "$0")/../.."
root="$PWD"
cache="${QTA_WINDOWS_CACHE:-$HOME/.cache/qta-windows}"
build="$root/build/windows"
out="$root/build/windows-test"
triplet=x86_64-w64-mingw32

bash scripts/install-deps.sh wine wine64 xvfb imagemagick poppler-utils unzip x11-utils openbox
[ -x "$build/qta-cli.exe" ] || { echo "no Windows build: run scripts/windows/build.sh first" >&2; exit 1; }
qt_prefix="$(find "$cache" -maxdepth 1 -type d -name 'qt-*' | sort | tail -n1)"

# A Wine prefix of our own whose Arial and Times New Roman files are the faces the Linux build
# draws with for them (Liberation Sans and Serif, of their metrics; Wine has neither), so that the
# pictures and the PDFs' lines come out alike; the programs bring the rest of the face set in
# their folder "fonts".
export WINEPREFIX="$cache/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine_path() { winepath -w "$1" 2>/dev/null; }
# One virtual display for every Wine program here: Windows' own dialogs and consoles need one, and
# the programs of a Wine session all take the display its first one found.
wineserver -k 2>/dev/null || true
Xvfb :90 -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=:90
sleep 2
if [ ! -f "$WINEPREFIX/system.reg" ]; then wine wineboot -i >/dev/null 2>&1; fi
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
liberation=/usr/share/fonts/truetype/liberation2
cp "$liberation/LiberationSans-Regular.ttf" "$fonts/arial.ttf"
cp "$liberation/LiberationSans-Bold.ttf" "$fonts/arialbd.ttf"
cp "$liberation/LiberationSerif-Regular.ttf" "$fonts/times.ttf"
cp "$liberation/LiberationSerif-Bold.ttf" "$fonts/timesbd.ttf"

# Qt's Chinese texts where the tests' Qt looks for them, as the packed folder has them beside the
# programs (Debian's qtbase sources carry no translations).
mkdir -p "$qt_prefix/translations"
cp -u /usr/share/qt6/translations/qtbase_zh_CN.qm "$qt_prefix/translations/"

# The DLLs the programs load: Qt's and the MinGW runtime, found through WINEPATH; Qt's plugins.
gcc_dir="$(dirname "$("$triplet-g++-posix" -print-libgcc-file-name)")"
WINEPATH="$(wine_path "$qt_prefix/bin");$(wine_path "$gcc_dir");$(wine_path "/usr/$triplet/lib")"
export WINEPATH QT_PLUGIN_PATH="$(wine_path "$qt_prefix/plugins")"

failures=()
timings=()
# is_asked KEY: whether the step KEY is to run (every step when none was named).
is_asked() {
  local key
  [ ${#asked[@]} -eq 0 ] && return 0
  for key in "${asked[@]}"; do [ "$key" = "$1" ] && return 0; done
  return 1
}
step() { # step KEY NAME COMMAND...: runs a step, keeps its time and whether it failed
  local key="$1" name="$2"; shift 2
  local start=$SECONDS
  [ "$key" = always ] || is_asked "$key" || return 0
  echo "== $name"
  if "$@"; then timings+=("$(printf '%-44s %5d s  passed' "$name" $((SECONDS - start)))")
  else
    failures+=("$name")
    timings+=("$(printf '%-44s %5d s  FAILED' "$name" $((SECONDS - start)))")
  fi
}

rm -rf "$out"
mkdir -p "$out"
cd "$out"  # a folder on Wine's Z: drive, so that the tests' absolute paths resolve

# qta_tests.exe and qta-cli.exe take the offscreen platform themselves. Within ten minutes (the
# unit tests take seconds), so that a hang fails the step instead of stopping here.
unit_tests() { timeout 600 wine "$build/qta_tests.exe" --gtest_brief=1; }
# The window tests run on the offscreen platform, as on Linux. Wine passes no QT_* variable of the
# Linux environment on, so it is set inside Wine. Qt Test's results go to a file: under Wine a program's Qt output
# goes to the debugger's channel, not to standard output.
window_tests() {
  local status=0 t results
  mkdir -p "$out/window-tests"
  for t in "$build"/gui_test_*.exe; do
    results="$out/window-tests/$(basename "$t" .exe).txt"
    timeout 600 wine cmd /c "set QT_QPA_PLATFORM=offscreen&& $(wine_path "$t") -o $(wine_path "$results"),txt" \
      >/dev/null 2>&1 || status=1
    grep -E '^(FAIL!|XPASS)' -A3 "$results" || true
    echo "-- $(basename "$t"): $(grep '^Totals' "$results" || echo 'no results')"
  done
  return $status
}

# The records the two builds are compared on.
records=("$root"/samples/*.QTA "$root"/tests/data/*.QTA)
linux_cli="$root/build/release/qta-cli"
win_cli() { wine "$build/qta-cli.exe" "$@"; }

# run_both NAME ARGS...: runs one subcommand with each build into $out/linux and $out/windows;
# "@OUT@" in ARGS stands for the side's output folder. Both exit statuses must agree.
run_both() {
  local name="$1"; shift
  local side args status_linux status_windows
  for side in linux windows; do
    mkdir -p "$out/$side/$name"
    args=("${@//@OUT@/$out/$side/$name}")
    if [ "$side" = linux ]; then
      status_linux=0
      "$linux_cli" "${args[@]}" >"$out/$side/$name.stdout" 2>"$out/$side/$name.stderr" || status_linux=$?
    else
      status_windows=0
      win_cli "${args[@]}" >"$out/$side/$name.stdout" 2>"$out/$side/$name.stderr" || status_windows=$?
    fi
  done
  if [ "$status_linux" != "$status_windows" ]; then
    echo "$name: exit $status_linux on Linux, $status_windows on Windows" >&2
    return 1
  fi
}

# The differences between the two builds' outputs that must be there, each named when it applies.
# allowed NAME WHY: tells it.
allowed() { echo "  $1: allowed difference: $2"; }

# Standard output on the Windows side as the Linux side would write it: the text-mode CR LF of a
# Windows program's output read as LF, and the paths of records given as /work/... (which Windows
# makes absolute as Z:\work\...) in Linux form, up to a JSON escape such as \u000a after them.
linux_form() {
  tr -d '\r' | python3 -c 'import re, sys
text = sys.stdin.read()
print(re.sub(r"Z:((?:(?:\\\\|\\(?!u[0-9a-fA-F]{4}))[^\\\"\n]+)+)", lambda m: re.sub(r"\\\\?", "/", m.group(1)), text), end="")'
}

# same_outputs NAME: compares what both sides wrote: standard output, JSON and CSV byte for byte
# (see linux_form), .docx by their XML parts, PDFs by their text.
same_outputs() {
  local name="$1" status=0 f rel
  if ! cmp -s <(tr -d '\r' <"$out/windows/$name.stdout") "$out/linux/$name.stdout"; then
    if cmp -s <(linux_form <"$out/windows/$name.stdout") "$out/linux/$name.stdout"; then
      allowed "$name" "the record's path in Windows form (Z:\\...), the same path"
    else
      echo "$name: standard output differs" >&2
      status=1
    fi
  fi
  while IFS= read -r -d '' f; do
    rel="${f#"$out/linux/$name/"}"
    local w="$out/windows/$name/$rel"
    [ -e "$w" ] || { echo "$name: $rel missing on Windows" >&2; status=1; continue; }
    case "$f" in
      *.docx) same_docx "$name" "$f" "$w" || { echo "$name: $rel differs" >&2; status=1; } ;;
      *.pdf) same_pdf_text "$name" "$f" "$w" || { echo "$name: $rel text differs" >&2; status=1; } ;;
      *) cmp -s "$f" "$w" || { echo "$name: $rel differs" >&2; status=1; } ;;
    esac
  done < <(find "$out/linux/$name" -type f -print0)
  return $status
}

# Wine has no code page 54936 (GB18030), only its GBK part (936): a U+FFFD that goes through the
# instrument's code page (a report's title) comes back as '?' there, where GB18030 keeps it. Both
# sides are read with '?' for U+FFFD.
gbk_replacement() { sed 's/\xef\xbf\xbd/?/g'; }

# The PDFs' text: the same, or the same once U+FFFD is read as GBK gives it under Wine, and then
# once empty lines are taken out: in a line of the record's text that holds a control character
# or U+FFFD, the text after them sits at another height in the Windows build (most likely the
# faces Qt takes for such characters differ between fontconfig and the Fonts folder), and
# pdftotext reads it as a line of its own between empty ones.
same_pdf_text() {
  local name="$1" a="$2" b="$3" linux windows
  linux="$(pdftotext -q "$a" -)"
  windows="$(pdftotext -q "$b" -)"
  [ "$linux" = "$windows" ] && return 0
  linux="$(gbk_replacement <<<"$linux")"
  windows="$(gbk_replacement <<<"$windows")"
  if [ "$linux" = "$windows" ]; then
    allowed "$name" "U+FFFD through GBK is '?' under Wine"
    return 0
  fi
  if [ "$(grep -v '^$' <<<"$linux")" = "$(grep -v '^$' <<<"$windows")" ]; then
    allowed "$name" "U+FFFD through GBK is '?' under Wine; a line with a control character or U+FFFD split"
    return 0
  fi
  diff <(echo "$linux") <(echo "$windows") | head -8 >&2
  return 1
}

# The document's creation time (docProps/core.xml) is the moment each side wrote it.
without_times() { sed -E 's#<dcterms:(created|modified)[^>]*>[^<]*</dcterms:(created|modified)>##g'; }

same_docx() {
  local name="$1" a="$2" b="$3" part pattern linux windows why
  for part in $(unzip -Z1 "$a" | grep -E '\.(xml|rels)$'); do
    pattern="${part//\[/[[]}"  # unzip reads [ as the start of a set of characters
    linux="$(unzip -p "$a" "$pattern")"
    windows="$(unzip -p "$b" "$pattern")"
    [ "$linux" = "$windows" ] && continue
    why=""
    if [ "$part" = docProps/core.xml ]; then
      linux="$(without_times <<<"$linux")"
      windows="$(without_times <<<"$windows")"
      why="the time each side wrote the document"
    fi
    if [ "$linux" != "$windows" ]; then
      linux="$(gbk_replacement <<<"$linux")"
      windows="$(gbk_replacement <<<"$windows")"
      why="${why:+$why; }U+FFFD through GBK is '?' under Wine"
    fi
    if [ "$linux" != "$windows" ]; then
      echo "  part $part" >&2
      return 1
    fi
    allowed "$name" "$part: $why"
  done
}

cli_outputs() {
  local status=0 r n
  for r in "${records[@]}"; do
    n="$(basename "$r" .QTA)"
    run_both "dump-$n" dump "$r" && same_outputs "dump-$n" || status=1
    run_both "evaluate-$n" evaluate "$r" && same_outputs "evaluate-$n" || status=1
    run_both "export-$n" export "$r" @OUT@ && same_outputs "export-$n" || status=1
    run_both "report-docx-$n" report "$r" @OUT@/report.docx --evaluation &&
      same_outputs "report-docx-$n" || status=1
    run_both "report-pdf-$n" report "$r" @OUT@/report.pdf --evaluation &&
      same_outputs "report-pdf-$n" || status=1
  done
  run_both batch batch "$root/samples" @OUT@ --jobs 2 && same_outputs batch || status=1
  return $status
}

# What qta-cli refuses, refused alike by both builds with the same message (relative paths, so
# that the messages name the same files): the record as its own output, an existing output without
# --force, a name longer than both systems allow, and a folder the user may not write in (run as
# the user nobody, whom neither system lets write there: root may on Linux, and Wine keeps no
# Windows access rights but the Linux ones; Wine then runs in a prefix of nobody's own and
# qta-cli.exe from the packed folder, which nobody may read). Windows alone keeps device names
# (CON, NUL, COM1, ... whatever follows a dot) in every folder; there they must be refused with a
# message, and the Linux build writes such names as any other.
refusals() {
  local status=0 side case code long expected
  long="$(printf 'x%.0s' {1..300}).docx"
  for side in linux windows; do
    mkdir -p "$out/refusals/$side"
    cp "$root/samples/example.QTA" "$out/refusals/$side/rec.QTA"
    cp "$root/samples/example.QTA" "$out/refusals/$side/rec.pdf"
    : >"$out/refusals/$side/old.docx"
  done
  # Each case with the status both sides end with: the record as its own report, a report name
  # without .docx or .pdf (a usage error), an existing report, a name too long.
  for case in "1 rec.pdf rec.pdf" "2 rec.QTA rec.QTA" "1 rec.QTA old.docx" "1 rec.QTA $long"; do
    expected="${case%% *}"
    case="${case#* }"
    for side in linux windows; do
      code=0
      if [ $side = linux ]; then
        (cd "$out/refusals/$side" && "$linux_cli" report $case >/dev/null 2>../err) || code=$?
      else
        (cd "$out/refusals/$side" && win_cli report $case >/dev/null 2>../err) || code=$?
      fi
      tr -d '\r' <"$out/refusals/err" | grep -v '^QStandardPaths:' >"$out/refusals/$side.txt" || true
      [ "$code" = "$expected" ] || { echo "refusal ${case:0:40}: $side exits $code" >&2; status=1; }
      [ "$(ls "$out/refusals/$side")" = "$(printf 'old.docx\nrec.QTA\nrec.pdf')" ] ||
        { echo "refusal ${case:0:40}: $side wrote a file" >&2; status=1; }
    done
    if ! grep -q . "$out/refusals/linux.txt" ||
      ! cmp -s "$out/refusals/linux.txt" "$out/refusals/windows.txt"; then
      echo "refusal ${case:0:40}: the messages differ:" >&2
      cat "$out/refusals/linux.txt" "$out/refusals/windows.txt" >&2
      status=1
    fi
  done
  if ! read_only_refusal; then status=1; fi
  return $status
}

# The causes Windows alone has, each told as it is, with nothing written: names Windows keeps for
# its devices (whatever follows a dot, the ports also with 0 and ¹ ² ³), characters no Windows
# name holds (":" would write an alternate data stream), a file marked read-only and a file
# another program holds open, both replaced with --force.
causes() {
  local dir="$out/causes" status=0 case held
  mkdir -p "$dir"
  cp "$root/tests/data/window_readouts.QTA" "$dir/rec.QTA"
  local -a named=(
    "CON.pdf#CON 是系统保留名" "NUL.docx#NUL 是系统保留名" "con .pdf#con 是系统保留名"
    "AUX .docx#AUX 是系统保留名" "COM0.pdf#COM0 是系统保留名" "com¹.pdf#com¹ 是系统保留名"
    "rep:ort.pdf#文件名不能含有字符 :" "a|b.pdf#文件名不能含有字符 |" "a?b.pdf#文件名不能含有字符 ?"
  )
  for case in "${named[@]}"; do
    tell_cause "$dir" "${case%%#*}" "${case#*#}" || status=1
  done
  # A report marked read-only (Wine marks a file without write permission so).
  (cd "$dir" && win_cli report rec.QTA read-only.pdf >/dev/null 2>&1)
  chmod a-w "$dir/read-only.pdf"
  tell_cause "$dir" read-only.pdf "文件只读" --force || status=1
  chmod u+w "$dir/read-only.pdf"
  # A report held open by another program, as Word holds its document.
  (cd "$dir" && win_cli report rec.QTA held.pdf >/dev/null 2>&1)
  wine "$build/hold_open.exe" "$(wine_path "$dir/held.pdf")" 30 >"$dir/hold.out" 2>/dev/null &
  held=$!
  for _ in $(seq 1 100); do grep -q held "$dir/hold.out" 2>/dev/null && break; sleep 0.2; done
  tell_cause "$dir" held.pdf "文件正被其他程序使用" --force || status=1
  kill "$held" 2>/dev/null || true
  wait "$held" 2>/dev/null || true
  return $status
}

# tell_cause DIR NAME CAUSE [--force]: qta-cli.exe refuses to write NAME in DIR with CAUSE on
# standard error and exit status 1, and leaves DIR as it was.
tell_cause() {
  local dir="$1" name="$2" cause="$3" code=0 before
  shift 3
  before="$(cd "$dir" && ls -lA --time-style=+%s . | sed 1d)"
  (cd "$dir" && win_cli report rec.QTA "$name" "$@" >/dev/null 2>err.txt) || code=$?
  if [ "$code" != 1 ] || ! tr -d '\r' <"$dir/err.txt" | grep -qF "$cause"; then
    echo "cause of $name: exit $code, told:" >&2
    tr -d '\r' <"$dir/err.txt" | grep -v 'a curve holds' >&2
    return 1
  fi
  echo "  $name: $(tr -d '\r' <"$dir/err.txt" | grep -F "$cause")"
  rm "$dir/err.txt"
  [ "$(cd "$dir" && ls -lA --time-style=+%s . | sed 1d)" = "$before" ] && return 0
  echo "cause of $name: the folder changed" >&2
  return 1
}

# Batches of 60 records on two workers, ten times over: each ends with status 0 or 1 (not every
# record reports) and a summary.csv of 60 rows, never with a crash.
batch_many() {
  local dir="$out/batch-many" status=0 run code rows i=0 r
  mkdir -p "$dir/records"
  while [ $i -lt 60 ]; do
    for r in "${records[@]}"; do
      [ $i -lt 60 ] || break
      mkdir -p "$dir/records/$((i % 6))"
      cp "$r" "$dir/records/$((i % 6))/$i-$(basename "$r")"
      i=$((i + 1))
    done
  done
  for run in $(seq 1 10); do
    code=0
    timeout 900 wine "$build/qta-cli.exe" batch "$dir/records" "$dir/out-$run" --jobs 2 \
      >/dev/null 2>"$dir/err-$run.txt" || code=$?
    rows="$(python3 -c 'import csv, sys
print(sum(1 for _ in csv.reader(open(sys.argv[1], encoding="utf-8-sig"))) - 1)' \
      "$dir/out-$run/summary.csv" 2>/dev/null || echo none)"
    echo "  run $run: status $code, $rows rows"
    case "$code" in 0 | 1) ;; *) status=1 ;; esac
    [ "$rows" = 60 ] || status=1
  done
  return $status
}

# Text on a console of a Chinese PC (code page 936), read back as UTF-16: what qta-cli.exe writes
# there, on standard output and standard error, is the same text as it writes to a file (UTF-8).
console_text() {
  local dir="$out/console" status=0 name shown expected
  local -a args
  mkdir -p "$dir"
  cp "$root/tests/data/window_readouts.QTA" "$dir/rec.QTA"
  for name in stderr stdout; do
    # A refusal in Chinese on standard error; the evaluation's JSON, with Chinese texts.
    if [ "$name" = stderr ]; then args=(report rec.QTA "a|b.pdf"); else args=(evaluate rec.QTA); fi
    (cd "$dir" && win_cli "${args[@]}" >"$name.out" 2>"$name.err") || true
    expected="$(cat "$dir/$name.out" "$dir/$name.err" | tr -d '\r')"
    (cd "$dir" && wine "$build/console_capture.exe" "$name.utf16" \
      "$(wine_path "$build/qta-cli.exe")" "${args[@]}") || true
    shown="$(iconv -f UTF-16LE -t UTF-8 "$dir/$name.utf16")"
    if [ "$shown" = "$expected" ] && grep -qP '[\x{4e00}-\x{9fff}]' <<<"$shown"; then
      echo "  $name: $(head -n1 <<<"$shown" | cut -c1-100)"
    else
      echo "$name: the console shows otherwise:" >&2
      diff <(echo "$expected") <(echo "$shown") | head -8 >&2
      status=1
    fi
  done
  return $status
}

# Fonts: without any for Chinese, qta-cli.exe says so (the text of a report would be boxes); the
# packed program, with the faces of its folder "fonts" and the system's Arial and Times New Roman,
# embeds in a report the same faces as the Linux build.
fonts() {
  local dir="$out/fonts" status=0 packed
  packed="$(find "$root/dist" -maxdepth 1 -type d -name 'qta-viewer-*-win64' | head -n1)"
  mkdir -p "$dir/none"
  cp "$root/tests/data/window_readouts.QTA" "$dir/rec.QTA"
  fonts_report "$dir" none.pdf
  if ! grep -q "no font for Chinese text" "$dir/none.pdf.err"; then
    echo "no fonts: not told" >&2
    status=1
  fi
  rm -f "$dir/packed.pdf" "$dir/linux.pdf"
  (cd "$dir" && wine "$packed/qta-cli.exe" report rec.QTA packed.pdf >/dev/null 2>packed.err) ||
    true
  "$linux_cli" report "$dir/rec.QTA" "$dir/linux.pdf" >/dev/null 2>&1 || true
  if [ ! -s "$dir/packed.pdf" ] || [ "$(faces_of "$dir/packed.pdf")" != "$(faces_of "$dir/linux.pdf")" ]; then
    echo "the faces of the packed program's report differ from the Linux build's:" >&2
    diff <(faces_of "$dir/linux.pdf") <(faces_of "$dir/packed.pdf") >&2 || true
    tr -d '\r' <"$dir/packed.err" >&2
    status=1
  else
    echo "  faces embedded on both: $(faces_of "$dir/packed.pdf" | tr '\n' ' ')"
  fi
  return $status
}

# faces_of PDF: the faces a PDF embeds, without their subset tags, one a line.
faces_of() { pdffonts "$1" 2>/dev/null | sed 1,2d | awk '{ print $1 }' | sed 's/^[A-Z]\{6\}+//' | sort -u; }

# fonts_report DIR NAME: the report of DIR/rec.QTA as DIR/NAME with the system's Fonts folder
# empty; standard error in DIR/NAME.err.
fonts_report() {
  (cd "$1" && wine cmd /c "set QT_QPA_FONTDIR=$(wine_path "$1/none")&& $(wine_path "$build/qta-cli.exe") report rec.QTA $2" \
    >/dev/null 2>"$2.err") || true
}

as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }

read_only_refusal() {
  local dir="$out/refusals/nobody" prefix="$out/refusals/nobody-wine" packed code side
  packed="$(find "$root/dist" -maxdepth 1 -type d -name 'qta-viewer-*-win64' | head -n1)"
  mkdir -p "$dir/read-only" "$prefix"
  cp "$root/samples/example.QTA" "$dir/rec.QTA"
  chmod a+rx "$dir" "$out/refusals" && chmod a+r "$dir/rec.QTA" && chmod 555 "$dir/read-only"
  chown nobody:nogroup "$prefix"
  as_nobody env HOME="$prefix" WINEPREFIX="$prefix" WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=" wine wineboot -i >/dev/null 2>&1
  # Windows has Arial and Times New Roman; so has the prefix, as the tests' own has.
  cp "$fonts"/arial.ttf "$fonts"/arialbd.ttf "$fonts"/times.ttf "$fonts"/timesbd.ttf \
    "$prefix/drive_c/windows/Fonts/"
  for side in linux windows; do
    code=0
    if [ $side = linux ]; then
      (cd "$dir" && as_nobody "$linux_cli" report rec.QTA read-only/report.docx >/dev/null 2>../err) ||
        code=$?
    else
      (cd "$dir" && as_nobody env HOME="$prefix" WINEPREFIX="$prefix" WINEDEBUG=-all \
        WINEDLLOVERRIDES="mscoree,mshtml=" wine "$packed/qta-cli.exe" report rec.QTA \
        read-only/report.docx >/dev/null 2>../err) || code=$?
    fi
    tr -d '\r' <"$out/refusals/err" | grep -v '^QStandardPaths:' >"$out/refusals/$side.txt" || true
    [ "$code" = 1 ] || { echo "refusal read-only folder: $side exits $code" >&2; return 1; }
  done
  as_nobody env WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  cmp -s "$out/refusals/linux.txt" "$out/refusals/windows.txt" && return 0
  echo "refusal read-only folder: the messages differ:" >&2
  cat "$out/refusals/linux.txt" "$out/refusals/windows.txt" >&2
  return 1
}

# Every seed of the fuzz corpus and every test record through qta-cli.exe dump: a status of 0 or
# 1 within a minute, never a crash or a hang.
fuzz_replay() {
  local status=0 r code
  for r in "$root"/fuzz/corpus/* "$root"/tests/data/*; do
    code=0
    timeout 60 bash -c 'wine "$0" dump "$1" >/dev/null 2>&1' \
      "$build/qta-cli.exe" "$r" || code=$?
    case "$code" in
      0 | 1) ;;
      *) echo "$(basename "$r"): status $code" >&2; status=1 ;;
    esac
  done
  return $status
}

screenshot() {
  local shot="$out/qta-viewer-wine.png"
  wine "$build/qta-viewer.exe" "$root/samples/example.QTA" >/dev/null 2>&1 &
  local viewer=$!
  sleep 25
  import -window root "$shot" 2>/dev/null || xwd -root -silent | convert xwd:- "$shot"
  kill "$viewer" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  echo "screenshot: $shot"
  [ -s "$shot" ]
}

step always "Linux qta-cli (release preset)" bash -c "cd '$root' && cmake --preset release >/dev/null && cmake --build --preset release --target qta-cli >/dev/null"
step unit_tests "unit tests (qta_tests.exe)" unit_tests
step window_tests "window tests (gui_test_*.exe, offscreen)" window_tests
step cli_outputs "qta-cli.exe outputs beside Linux" cli_outputs
step refusals "refusals alike" refusals
step causes "causes told on Windows" causes
step batch_many "batch of 60 records on 2 jobs, 10 runs" batch_many
step console_text "Chinese text on a console" console_text
step fonts "reports without fonts, the face set packed" fonts
step fuzz_replay "fuzz corpus through qta-cli.exe dump" fuzz_replay
step screenshot "screenshot of qta-viewer.exe" screenshot
step installer "installer: install, file type, uninstall" bash "$root/scripts/windows/test-installer.sh" \
  "$(ls "$root"/dist/qta-viewer-*-win64-setup.exe)" "$root/samples/example.QTA" "$out/installer"

echo
for t in "${timings[@]}"; do echo "  $t"; done
if [ ${#failures[@]} -gt 0 ]; then
  echo "FAILED: ${failures[*]}"
  exit 1
fi
if [ ${#asked[@]} -gt 0 ]; then echo "The Windows checks asked for passed: ${asked[*]}"
else echo "All Windows checks passed."; fi
