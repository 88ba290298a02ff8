#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the viewer with the arguments
# given (a record, --quit-after-load); with no record named the bundled sample record of a
# three-stage aging run is opened (scripts/make_sample_record.py writes it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
record_named=false
for argument in "$@"; do [[ $argument == -* ]] || record_named=true; done
$record_named || set -- "$@" samples/reducer_housing.QTA
exec build/release/qta-viewer "$@"
