#!/usr/bin/env bash
# Makes the Debian package from a built tree into a temporary folder and checks it: lintian finds no
# error, and dpkg-shlibdeps filled in the library dependencies.
# Usage: scripts/deb-check.sh BUILD_DIR
set -euo pipefail
build=$(realpath "${1:?usage: deb-check.sh BUILD_DIR}")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; exit 1; }
deb=$(ls "$out"/kasomir_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6core6' <<<"$depends" || { echo "deb-check: no library dependencies: $depends" >&2; exit 1; }
lintian --fail-on error "$deb"
echo "deb-check: $(basename "$deb") built; lintian reports no error"
