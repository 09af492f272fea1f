#!/usr/bin/env bash
# Installs every Debian package the build, the programs, the tests and the packaging checks need.
# Idempotent: when everything is present it returns at once without touching apt.
#   scripts/install-deps.sh          install what is missing (root, or a user with sudo)
#   scripts/install-deps.sh --list   print the package names, one a line
# scripts/check-deps.sh fails when the build uses a package that is neither named here nor pulled in
# (Depends) by one named here.
set -euo pipefail
PACKAGES=(cmake g++ ninja-build ccache pkgconf qt6-base-dev qt6-charts-dev libqt6opengl6-dev
  libqt6sql6-sqlite libsqlite3-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev libsodium-dev
  libfreexl-dev libcurl4-openssl-dev clang xvfb xauth fonts-dejavu-core poppler-utils librsvg2-bin desktop-file-utils
  appstream dpkg-dev file lintian qt6-translations-l10n
  libxlsxwriter-dev zlib1g-dev libqt6sql6-psql postgresql postgresql-client)
if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${PACKAGES[@]}"
  exit 0
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: not root and sudo is missing; as root run: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  SUDO=(sudo)
fi
echo "Installing: ${missing[*]}"
"${SUDO[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
