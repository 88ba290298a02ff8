#!/usr/bin/env bash
# Builds the benchmarks (optimised) and prints each figure beside its floor or peer, with the
# target it is held to. The machine's noise shows in repeated runs: quote medians. Arguments go to
# the benchmark program (--benchmark_filter=Large runs the rows of the well-formed 100 MB record).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh python3 time
cmake --preset bench >/dev/null
cmake --build --preset bench
export QT_QPA_PLATFORM=offscreen
json=$(mktemp)
build/bench/qta_bench --benchmark_repetitions="${REPETITIONS:-5}" \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_format=json "$@" >"$json"
python3 scripts/bench_table.py "$json"
rm -f "$json"
