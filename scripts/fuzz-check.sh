#!/usr/bin/env bash
# Builds the statement readers' fuzz targets with clang (build-fuzz/) and runs each for
# FUZZ_SECONDS (20) from its committed seed corpus fuzz/corpus/<key> (the format's fixture and
# the damaged inputs of the tests), KASOMIR_JOBS targets at a time. A crash, a leak or a hang
# fails the check; the finding is kept in build-fuzz/findings/ (replay: build-fuzz/bin/fuzz_statement_<key> FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${FUZZ_BUILD_DIR:-build-fuzz}
EACH=${FUZZ_SECONDS:-20}
JOBS=${KASOMIR_JOBS:-$(nproc)}
KEYS=(ofx qif kb24 mt940 mbank multibank bph inteligo pekao ipko bzwbk xls camt053 csv)

CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKASOMIR_FUZZ=ON -DKASOMIR_BUILD_TESTS=OFF -DKASOMIR_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target "${KEYS[@]/#/fuzz_statement_}"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FINDINGS="$ROOT/$BUILD/findings"
rm -rf "$FINDINGS"
mkdir -p "$FINDINGS"

run_one() {
  local key=$1
  mkdir -p "$WORK/$key"
  cp "$ROOT/fuzz/corpus/$key/"* "$WORK/$key/"
  if "$ROOT/$BUILD/bin/fuzz_statement_$key" -max_total_time="$EACH" -max_len=16384 -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$FINDINGS/$key-" "$WORK/$key" \
      >"$WORK/$key.log" 2>&1; then
    echo "fuzz $key: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$WORK/$key.log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "fuzz $key: FINDING"
    tail -n 40 "$WORK/$key.log"
    return 1
  fi
}
export -f run_one
export ROOT BUILD EACH WORK FINDINGS

if printf '%s\n' "${KEYS[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one {}'; then
  echo "fuzz-check: ${#KEYS[@]} targets, ${EACH} s each, no finding"
else
  echo "fuzz-check: findings in $FINDINGS (add each as a case of tests/core/importexport/malformed_statements_test.cpp)"
  exit 1
fi
