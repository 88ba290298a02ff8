#!/usr/bin/env bash
# Each folder includes only its own headers and those of the layers below it, so that no include
# cycle between folders can come back. Prints every offending include and fails on any.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A allowed=(
  [chart]="chart"
  [chart/render]="chart chart/render"
  [viewer]="chart viewer"
  [display]="chart viewer display"
  [evaluation]="chart viewer display evaluation"
  [record]="chart viewer display record"
  [catalogue]="chart viewer display evaluation record catalogue"
  [report]="chart viewer display evaluation record report"
  [report/pdf]="chart chart/render viewer display evaluation record report report/pdf"
  [app/form]="chart viewer app/form"
  [app/window]="chart chart/render viewer display evaluation record report report/pdf app/form app/window"
  [app/cli]="chart chart/render viewer display evaluation record catalogue report report/pdf app/form app/cli"
)
status=0
for layer in "${!allowed[@]}"; do
  for file in "$layer"/*.cpp "$layer"/*.h; do
    [ -e "$file" ] || continue
    while IFS= read -r included; do
      folder=$(dirname "$included")
      ok=0
      for below in ${allowed[$layer]}; do [ "$folder" = "$below" ] && ok=1; done
      if [ $ok -eq 0 ]; then
        echo "$file includes $included, which is not below $layer"
        status=1
      fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done
done
exit $status
