#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default: build). Extra arguments go to cmake.
#   scripts/build.sh --configure-only [cmake arguments]   configures and stops
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
configure_only=0
if [ "${1:-}" = "--configure-only" ]; then
  configure_only=1
  shift
fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
[ $configure_only -eq 1 ] && exit 0
if ! cmake --build "$BUILD_DIR" --parallel "${KASOMIR_JOBS:-$(nproc)}"; then
  # Qt's moc/uic step of an existing tree can miss files that a new source folder brought in;
  # regenerating it once is cheap (compiled objects stay in the cache).
  echo "Build failed; regenerating the moc/uic output and trying once more" >&2
  find "$BUILD_DIR" -maxdepth 3 -type d -name '*_autogen' -prune -exec rm -rf {} +
  cmake --build "$BUILD_DIR" --parallel "${KASOMIR_JOBS:-$(nproc)}"
fi
