#!/usr/bin/env bash
# The datastore, core and kasomir-cli test programs once more, against a throw-away PostgreSQL
# cluster (scripts/pg-cluster.sh), each program on a fresh database of its own.
#   scripts/server-tests.sh [BUILD_DIR]     (after scripts/build.sh)
#   KASOMIR_SERVER_TESTS="test_datastore test_core_shell"  runs only those programs
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cluster=$(mktemp -d /tmp/kasomir-pg.XXXXXX)
rmdir "$cluster"
trap 'bash scripts/pg-cluster.sh stop "$cluster"' EXIT
base=$(bash scripts/pg-cluster.sh start "$cluster")
port=$(cat "$cluster/port")
programs=${KASOMIR_SERVER_TESTS:-$(cd "$build/bin" && ls test_datastore* test_core_* test_apps_kasomir-cli test_server 2>/dev/null)}
logs="$build/server-tests"
rm -rf "$logs" && mkdir -p "$logs"
export QT_QPA_PLATFORM=offscreen
run_one() {
  local program=$1 db
  db=$(echo "t_$program" | tr -c 'a-z0-9_\n' '_')
  psql -q "$base" -c "CREATE DATABASE $db" >/dev/null
  local start=$SECONDS
  if KASOMIR_DATABASE_URL="postgresql://kasomir@/$db?host=$cluster&port=$port" \
     timeout 1200 "$build/bin/$program" >"$logs/$program.log" 2>&1; then
    echo "server-tests: $program passed ($((SECONDS - start)) s)"
  else
    echo "server-tests: $program FAILED ($((SECONDS - start)) s), log $logs/$program.log"
    grep -E '^\[  FAILED  \]' "$logs/$program.log" | sort -u | head -40 || true
    return 1
  fi
}
export -f run_one
export build base cluster port logs
echo "$programs" | tr ' ' '\n' | grep . |
  xargs -P "${KASOMIR_JOBS:-$(nproc)}" -I{} bash -c 'run_one {}'
