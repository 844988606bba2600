#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test. Where PostgreSQL is installed, a throwaway server
# (a fresh cluster in a temporary folder, on 127.0.0.1 only) is started for the server tests and stopped
# afterwards; without it those tests report themselves skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Sources that do not match .clang-format fail the run before any test does.
scripts/check-format.sh
if [ -z "${HQ_TEST_PG:-}" ] && ls -d /usr/lib/postgresql/*/bin >/dev/null 2>&1; then
  pg_dir=$(mktemp -d /tmp/hq-pg.XXXXXX)
  trap 'scripts/pg-test-server.sh stop "$pg_dir"' EXIT
  # The settings come back as shell assignments; the password is never printed.
  eval "$(scripts/pg-test-server.sh start "$pg_dir" "${HQ_TEST_PG_PORT:-54329}")"
  export HQ_TEST_PG HQ_DB_PASSWORD
  echo "PostgreSQL test server on 127.0.0.1:${HQ_TEST_PG_PORT:-54329}; loading the demo (scale 1)"
  # The server tests compare with the SQLite demo of the same scale.
  "${BUILD_DIR:-build}/hqreports" demo-db "odbc:$HQ_TEST_PG" --force >/dev/null
fi
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)" "$@"
