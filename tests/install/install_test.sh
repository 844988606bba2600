#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs a report with the installed program, from a folder
# that is neither the checkout nor the build: it must find its libraries and report files in the prefix.
# Then the installed report files are taken away, and the same report must say the file is missing.
set -euo pipefail
BUILD_DIR=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$work/install.log"

for f in bin/hqreports share/hqreports/Reports/rptgodownstockitems.rpt share/hqreports/db/schema.sql \
         share/applications/hqreports.desktop share/icons/hicolor/scalable/apps/hqreports.svg; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
ls "$prefix"/lib*/librq7hx205.so* >/dev/null

cd "$work"
unset HQ_APP_PATH HQ_PROCEDURE_PATH HQ_SETTINGS
export HQ_ERROR_LOG=$work/error.log
"$prefix/bin/hqreports" demo-db demo.db 2>/dev/null
run() {
  printf 'select inv7\nchoose cboGodown #0\nok\n' |
    "$prefix/bin/hqreports" script --db demo.db --user 1 --company 1 --department 0 --date 2024-03-31 - || true
}
out=$(run)
echo "$out" | grep -q '"event":"request".*"records":[1-9]' || { echo "no report with records:"; echo "$out"; exit 1; }
if echo "$out" | grep -q '"event":"\(error\|log\)"'; then echo "errors:"; echo "$out"; exit 1; fi

mv "$prefix/share/hqreports/Reports" "$work/Reports.away"
out=$(run)
echo "$out" | grep -q 'not found in your system' || { echo "report files not looked for in the prefix:"; echo "$out"; exit 1; }
echo "installed program ran a report from $prefix"
