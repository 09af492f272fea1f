#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests: the machine's server binaries, a data folder of its
# own, a Unix socket in that folder and a free port on 127.0.0.1.
#   scripts/pg-cluster.sh start DIR   creates and starts it; prints the base connection URI
#   scripts/pg-cluster.sh stop DIR    stops it and removes DIR
# Local socket connections are trusted (the folder is private); TCP asks for a password, so the
# tests can try a wrong one. As root the server runs as the user "postgres".
set -euo pipefail
cmd=${1:?start|stop}
dir=${2:?folder}
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bindir/initdb" ] || { echo "pg-cluster: PostgreSQL server programs not found (package postgresql)" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case $cmd in
start)
  mkdir -p "$dir"
  [ "$(id -u)" = 0 ] && chown postgres: "$dir"
  chmod 700 "$dir"
  # A port nobody listens on (bash's /dev/tcp connects when someone does); a start that still loses
  # the race to another program tries the next one.
  free_port() {
    local p
    for _ in $(seq 50); do
      p=$((20000 + RANDOM % 40000))
      (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { echo "$p"; return; }
    done
    echo "pg-cluster: no free port found" >&2
    return 1
  }
  port=$(free_port)
  as_owner "$bindir/initdb" -D "$dir/data" -U kasomir -E UTF8 --locale=C.UTF-8 --auth-local=trust \
    --auth-host=scram-sha-256 >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
  started=0
  for _ in 1 2 3; do
    if as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-k $dir -p $port -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
      start >/dev/null; then
      started=1
      break
    fi
    port=$(free_port)
  done
  [ $started = 1 ] || { cat "$dir/server.log" >&2; exit 1; }
  echo "$port" >"$dir/port"
  echo "postgresql://kasomir@/postgres?host=$dir&port=$port"
  ;;
stop)
  if [ -d "$dir/data" ]; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
