#!/usr/bin/env bash
# Fuzzes one target for the given number of seconds (default 60) with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer (clang):
#   bash fuzz/run.sh [SECONDS] [record|outputs]
# record (the default) runs the viewer's whole road on the inputs, outputs writes the JSON, PNG
# pictures and .docx for them and reads them back. Each target grows its own corpus in
# build/fuzz/corpus-TARGET from the seeds in fuzz/corpus; findings land in fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
target="${2:-record}"
case "$target" in
  record | outputs) ;;
  *) echo "usage: fuzz/run.sh [SECONDS] [record|outputs]" >&2; exit 2 ;;
esac
bash scripts/install-deps.sh clang libclang-rt-14-dev
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DQTA_FUZZ=ON -DQTA_SANITIZE=ON -DQTA_BUILD_TESTS=OFF >/dev/null
cmake --build build/fuzz --target "qta_fuzz_$target"
corpus="build/fuzz/corpus-$target"
mkdir -p fuzz/findings "$corpus"
cp -n fuzz/corpus/* "$corpus"/ 2>/dev/null || true
# -len_control=0 lets inputs grow to -max_len at once: libFuzzer's length control would keep
# them under a kilobyte for a long time, short of the stage store's capacity and of long sweeps.
# -close_fd_mask=2 silences the messages the viewer prints; libFuzzer's own reports remain. The
# leaks of system libraries that the tests suppress are suppressed here too.
LSAN_OPTIONS="suppressions=tests/lsan.supp" "build/fuzz/qta_fuzz_$target" "$corpus" tests/data \
  -max_total_time="$seconds" -max_len=65536 -len_control=0 -close_fd_mask=2 \
  -artifact_prefix="fuzz/findings/$target-" -print_final_stats=1
