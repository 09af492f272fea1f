#!/usr/bin/env bash
# Installs what is needed, builds and runs every test.
#   scripts/test.sh             normal build in build/
#   scripts/test.sh --sanitize  ASan + UBSan build in build-asan/
#   scripts/test.sh --postgresql  normal build, then the datastore, core and kasomir-cli tests once
#                                 more against a throw-away PostgreSQL cluster (scripts/server-tests.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ "${1:-}" = "--sanitize" ]; then
  export BUILD_DIR=build-asan BUILD_TYPE=Debug
  bash scripts/build.sh -DKASOMIR_SANITIZE=ON
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  export BUILD_DIR=build
  bash scripts/build.sh
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "${KASOMIR_JOBS:-$(nproc)}" --timeout 600
if [ "${1:-}" = "--postgresql" ]; then
  bash scripts/server-tests.sh "$BUILD_DIR"
fi
