#!/usr/bin/env bash
# Each folder includes only its own headers and those of the layers below it, so that no include
# cycle between folders can come back. Prints every offending include and fails on any.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A allowed=(
  [numbers]="numbers"
  [system]="system"
  [output]="system output"
  [chart]="chart"
  [chart/render]="chart chart/render"
  [viewer]="numbers chart viewer"
  [display]="numbers chart viewer display"
  [evaluation]="numbers chart viewer display evaluation"
  [lab]="numbers system output chart viewer display evaluation lab"
  [record]="numbers system chart viewer display record"
  [catalogue]="numbers system chart viewer display evaluation record catalogue"
  [report]="numbers system output chart viewer display evaluation lab record report"
  [report/docx]="numbers system output chart viewer display evaluation lab record report report/docx"
  [report/pdf]="numbers system output chart chart/render viewer display evaluation lab record report report/docx report/pdf"
  [export]="numbers system output chart viewer display evaluation lab record report export"
  [app/form]="numbers system chart viewer app/form"
  [app/window]="numbers system output chart chart/render viewer display evaluation lab record report report/docx report/pdf export app/form app/window"
  [app/cli]="numbers system output chart chart/render viewer display evaluation lab record catalogue report report/docx report/pdf export app/form app/cli"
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
