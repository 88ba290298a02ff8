#!/usr/bin/env bash
# Fuzzes the record reader for the given number of seconds (default 60) with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer. Findings land in fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/install-deps.sh clang libclang-rt-14-dev
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DQTA_FUZZ=ON -DQTA_SANITIZE=ON -DQTA_BUILD_TESTS=OFF >/dev/null
cmake --build build/fuzz --target qta_fuzz
mkdir -p fuzz/findings build/fuzz/corpus
cp -n fuzz/corpus/* build/fuzz/corpus/ 2>/dev/null || true
build/fuzz/fuzz/qta_fuzz build/fuzz/corpus tests/data -max_total_time="$seconds" -max_len=65536 \
  -artifact_prefix=fuzz/findings/ -print_final_stats=1
