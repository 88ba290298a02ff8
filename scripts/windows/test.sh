#!/usr/bin/env bash
# Tests the Windows build (scripts/windows/build.sh) under Wine: the unit and window tests, then
# qta-cli.exe on the sample and test records beside the Linux build's qta-cli, what both refuse,
# the fuzz corpus replayed through qta-cli.exe dump, and a screenshot of qta-viewer.exe on a
# virtual display.
# Exit 0 only when every step passed.
set -euo pipefail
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
step() { # step NAME COMMAND...: runs a step, keeps its time and whether it failed
  local name="$1"; shift
  local start=$SECONDS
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
# makes absolute as Z:\work\...) in Linux form.
linux_form() {
  tr -d '\r' | python3 -c 'import re, sys
text = sys.stdin.read()
print(re.sub(r"Z:((?:\\\\?[^\\\"\n]+)+)", lambda m: re.sub(r"\\\\?", "/", m.group(1)), text), end="")'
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
  local status=0 side case code long
  long="$(printf 'x%.0s' {1..300}).docx"
  for side in linux windows; do
    mkdir -p "$out/refusals/$side"
    cp "$root/samples/example.QTA" "$out/refusals/$side/rec.QTA"
    : >"$out/refusals/$side/old.docx"
  done
  for case in "rec.QTA rec.QTA" "rec.QTA old.docx" "rec.QTA $long"; do
    for side in linux windows; do
      code=0
      if [ $side = linux ]; then
        (cd "$out/refusals/$side" && "$linux_cli" report $case >/dev/null 2>../err) || code=$?
      else
        (cd "$out/refusals/$side" && win_cli report $case >/dev/null 2>../err) || code=$?
      fi
      tr -d '\r' <"$out/refusals/err" | grep -v '^QStandardPaths:' >"$out/refusals/$side.txt" || true
      [ "$code" = 1 ] || { echo "refusal ${case:0:40}: $side exits $code" >&2; status=1; }
      [ "$(ls "$out/refusals/$side")" = "$(printf 'old.docx\nrec.QTA')" ] ||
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
  for case in CON.docx NUL com1.pdf "AUX .docx"; do
    code=0
    (cd "$out/refusals/windows" && win_cli report rec.QTA "$case" >/dev/null 2>../err) || code=$?
    grep -v 'a curve holds' "$out/refusals/err" | tr -d '\r'
    [ "$code" = 1 ] || { echo "device name $case: exit $code, not refused" >&2; status=1; }
  done
  return $status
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
  local display=:91 shot="$out/qta-viewer-wine.png"
  Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
  local xvfb=$!
  sleep 2
  DISPLAY="$display" wine "$build/qta-viewer.exe" "$root/samples/example.QTA" >/dev/null 2>&1 &
  local viewer=$!
  sleep 25
  DISPLAY="$display" import -window root "$shot" 2>/dev/null ||
    DISPLAY="$display" xwd -root -silent | convert xwd:- "$shot"
  kill "$viewer" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  echo "screenshot: $shot"
  [ -s "$shot" ]
}

step "Linux qta-cli (release preset)" bash -c "cd '$root' && cmake --preset release >/dev/null && cmake --build --preset release --target qta-cli >/dev/null"
step "unit tests (qta_tests.exe)" unit_tests
step "window tests (gui_test_*.exe, offscreen)" window_tests
step "qta-cli.exe outputs beside Linux" cli_outputs
step "refusals alike" refusals
step "fuzz corpus through qta-cli.exe dump" fuzz_replay
step "screenshot of qta-viewer.exe" screenshot
step "installer: install, file type, uninstall" bash "$root/scripts/windows/test-installer.sh" \
  "$(ls "$root"/dist/qta-viewer-*-win64-setup.exe)" "$root/samples/example.QTA" "$out/installer"

echo
for t in "${timings[@]}"; do echo "  $t"; done
if [ ${#failures[@]} -gt 0 ]; then
  echo "FAILED: ${failures[*]}"
  exit 1
fi
echo "All Windows checks passed."
