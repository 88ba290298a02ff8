#!/usr/bin/env bash
# Tests the Windows build (scripts/windows/build.sh) under Wine: the unit and window tests, then
# qta-cli.exe on the sample and test records beside the Linux build's qta-cli, the fuzz corpus
# replayed through qta-cli.exe dump, and a screenshot of qta-viewer.exe on a virtual display.
# Exit 0 only when every step passed.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
cache="${QTA_WINDOWS_CACHE:-$HOME/.cache/qta-windows}"
build="$root/build/windows"
out="$root/build/windows-test"
triplet=x86_64-w64-mingw32

bash scripts/install-deps.sh wine wine64 xvfb imagemagick poppler-utils unzip
[ -x "$build/qta-cli.exe" ] || { echo "no Windows build: run scripts/windows/build.sh first" >&2; exit 1; }
qt_prefix="$(find "$cache" -maxdepth 1 -type d -name 'qt-*' | sort | tail -n1)"

# A Wine prefix of our own, with the Chinese faces the reports ask for (SimSun and SimHei are not
# in Wine; Qt falls back to the CJK faces installed here, as on a Windows PC without them).
export WINEPREFIX="$cache/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine_path() { winepath -w "$1" 2>/dev/null; }
if [ ! -f "$WINEPREFIX/system.reg" ]; then wine wineboot -i >/dev/null 2>&1; fi
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp -u /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc \
  /usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc "$fonts/" 2>/dev/null || true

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

unit_tests() { QT_QPA_PLATFORM=offscreen wine "$build/qta_tests.exe" --gtest_brief=1; }
window_tests() {
  local status=0 t
  for t in "$build"/gui_test_*.exe; do
    echo "-- $(basename "$t")"
    QT_QPA_PLATFORM=offscreen timeout 600 wine "$t" -silent || status=1
  done
  return $status
}

# The records the two builds are compared on.
records=("$root"/samples/*.QTA "$root"/tests/data/*.QTA)
linux_cli="$root/build/release/qta-cli"
win_cli() { QT_QPA_PLATFORM=offscreen wine "$build/qta-cli.exe" "$@"; }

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

# same_outputs NAME: compares what both sides wrote: JSON and CSV byte for byte (the Windows
# side's CR LF on standard output excepted: qta-cli writes standard output in text mode, as a
# Windows program's output is read), .docx by their XML parts, PDFs by their text.
same_outputs() {
  local name="$1" status=0 f rel
  cmp -s <(tr -d '\r' <"$out/windows/$name.stdout") "$out/linux/$name.stdout" ||
    { echo "$name: standard output differs" >&2; status=1; }
  while IFS= read -r -d '' f; do
    rel="${f#"$out/linux/$name/"}"
    local w="$out/windows/$name/$rel"
    [ -e "$w" ] || { echo "$name: $rel missing on Windows" >&2; status=1; continue; }
    case "$f" in
      *.docx) same_docx "$f" "$w" || { echo "$name: $rel differs" >&2; status=1; } ;;
      *.pdf) cmp -s <(pdftotext -q "$f" -) <(pdftotext -q "$w" -) ||
               { echo "$name: $rel text differs" >&2; status=1; } ;;
      *) cmp -s "$f" "$w" || { echo "$name: $rel differs" >&2; status=1; } ;;
    esac
  done < <(find "$out/linux/$name" -type f -print0)
  return $status
}

same_docx() {
  local a="$1" b="$2" part
  for part in $(unzip -Z1 "$a" | grep -E '\.(xml|rels)$'); do
    cmp -s <(unzip -p "$a" "$part") <(unzip -p "$b" "$part") || { echo "  part $part" >&2; return 1; }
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

# Every seed of the fuzz corpus and every test record through qta-cli.exe dump: a status of 0 or
# 1 within a minute, never a crash or a hang.
fuzz_replay() {
  local status=0 r code
  for r in "$root"/fuzz/corpus/* "$root"/tests/data/*; do
    code=0
    timeout 60 bash -c 'QT_QPA_PLATFORM=offscreen wine "$0" dump "$1" >/dev/null 2>&1' \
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
step "fuzz corpus through qta-cli.exe dump" fuzz_replay
step "screenshot of qta-viewer.exe" screenshot

echo
for t in "${timings[@]}"; do echo "  $t"; done
if [ ${#failures[@]} -gt 0 ]; then
  echo "FAILED: ${failures[*]}"
  exit 1
fi
echo "All Windows checks passed."
