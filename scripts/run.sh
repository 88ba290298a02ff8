#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the viewer.
# With no argument the bundled example record is opened.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
record="${1:-samples/example.QTA}"
exec build/release/qta-viewer "$record"
