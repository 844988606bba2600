#!/usr/bin/env bash
# A throwaway PostgreSQL server for the server tests: a fresh cluster in a temporary folder, listening on
# 127.0.0.1 only, with a login "hq" and an empty database "hq". Prints the settings the tests read.
#   scripts/pg-test-server.sh start FOLDER [PORT]   -> prints HQ_TEST_PG=... and HQ_DB_PASSWORD=... lines
#   scripts/pg-test-server.sh stop FOLDER
# The cluster runs as the unprivileged "postgres" user when started as root (PostgreSQL refuses root).
set -euo pipefail
cmd=${1:?start or stop}
dir=${2:?folder}
port=${3:-54329}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -n "$bin" ] || { echo "PostgreSQL is not installed" >&2; exit 2; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then su postgres -s /bin/sh -c "$*"; else sh -c "$*"; fi
}

case "$cmd" in
start)
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
  password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
  printf '%s\n' "$password" > "$dir/.pw"
  chmod 600 "$dir/.pw"; [ "$(id -u)" -eq 0 ] && chown postgres "$dir/.pw"
  as_owner "'$bin/initdb' -D '$dir/data' -U postgres --auth-local=trust --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >'$dir/initdb.log' 2>&1"
  as_owner "'$bin/pg_ctl' -D '$dir/data' -l '$dir/server.log' -w -o \"-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories='$dir'\" start >/dev/null"
  as_owner "'$bin/psql' -h '$dir' -p $port -U postgres -q -v ON_ERROR_STOP=1 -d postgres" <<SQL
CREATE ROLE hq LOGIN PASSWORD '$password';
CREATE DATABASE hq OWNER hq ENCODING 'UTF8';
\c hq
CREATE EXTENSION citext;
SQL
  echo "HQ_TEST_PG='Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=$port;Database=hq;Uid=hq'"
  echo "HQ_DB_PASSWORD='$password'"
  ;;
stop)
  [ -d "$dir/data" ] && as_owner "'$bin/pg_ctl' -D '$dir/data' -m fast -w stop >/dev/null" || true
  rm -rf "$dir"
  ;;
*) echo "usage: $0 start|stop FOLDER [PORT]" >&2; exit 2 ;;
esac
