#!/usr/bin/env bash
# Sets up what is missing, creates the demo database when it is not there, and opens the report window on it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
DB=${HQ_DEMO_DB:-demo.db}
[ -f "$DB" ] || "$BUILD_DIR/hqreports" demo-db "$DB"
# The demo's business date is its package date, where its two years of movements end.
BUSINESS_DATE=$(sqlite3 "$DB" "select PackageDate from aPackageSettings where CompanyID = 1" 2>/dev/null || true)
LOGIN=(--db "$DB" --user 1 --company 1 --department 0 --date "${BUSINESS_DATE:-$(date +%F)}" --title "Inventory Reports")
exec "$BUILD_DIR/hqreports" show "${LOGIN[@]}" "$@"
