#!/usr/bin/env bash
# Tries the README's two commands as a new user on a new machine would: a minimal Debian 12 root
# (debootstrap --variant=minbase, from the package source this machine is configured with), a
# clone of the committed project inside it, then `bash scripts/run.sh` and `bash scripts/test.sh`;
# then the dependency check, and the Debian package made there is installed with apt-get.
# Not part of CI: the build there has no compiler cache and takes a long while.
#
#   sudo bash scripts/fresh-root-check.sh [DIR]
#
# DIR (default: a new folder under /var/tmp) receives the root; a folder the script made itself is
# removed after a successful run. Only committed work is tried (the clone takes the current branch).
# There is no display in the root, so Kasomir runs there with QT_QPA_PLATFORM=offscreen and
# KASOMIR_BATCH=1: the check waits until run.sh has built and started build/bin/kasomir, lets it run
# for a while, and ends it; Kasomir ending by itself first counts as a failure.
# KASOMIR_JOBS (default 4) bounds the build's parallel jobs inside.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "fresh-root-check: run as root (debootstrap, mount and chroot need it)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "fresh-root-check: needs debootstrap (apt-get install debootstrap)" >&2; exit 1; }

# The first Debian source for bookworm this machine uses (deb822 .sources or one-line .list).
mirror=$(
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk 'BEGIN { RS = ""; FS = "\n" }
        /Suites:[^\n]*bookworm([ \n]|$)/ && /Types:[^\n]*deb([ \n]|$)/ {
          for (i = 1; i <= NF; i++) if ($i ~ /^URIs:/) { split($i, u, /[ \t]+/); print u[2] } }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) break
        if ($(i + 1) == "bookworm") print $i }' "$f"
    done
  } | head -n1 || true
)
[ -n "$mirror" ] || { echo "fresh-root-check: no Debian bookworm source in /etc/apt/sources.list{,.d}" >&2; exit 1; }

made_here=0
if [ $# -ge 1 ]; then
  root=$(realpath -m "$1")
  mkdir -p "$root"
else
  root=$(mktemp -d /var/tmp/kasomir-fresh-root.XXXXXX)
  made_here=1
fi
echo "fresh-root-check: root $root, package source $mirror"

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}" || true
  done
}
trap cleanup EXIT

[ -x "$root/usr/bin/apt-get" ] || debootstrap --variant=minbase bookworm "$root" "$mirror"

# The same package sources as this machine, where the root can verify them.
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  if [ ! -f "$f" ] || ! grep -q bookworm "$f"; then continue; fi
  key=$(sed -n 's/.*[Ss]igned-[Bb]y[:=] *\([^] ]*\).*/\1/p' "$f" | head -n1)
  if [ -n "$key" ] && [ ! -e "$root$key" ]; then
    echo "fresh-root-check: leaving out $f (its key $key is not in the root)"
    continue
  fi
  mkdir -p "$root$(dirname "$f")"
  cp "$f" "$root$f"
done
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" && mounted+=("$root/dev")
mount -t tmpfs tmpfs "$root/tmp" && mounted+=("$root/tmp")

# A bare copy of the current branch for the clone inside.
branch=$(git -C "$repo" rev-parse --abbrev-ref HEAD)
rm -rf "$root/srv/kasomir.git"
git clone --quiet --bare --no-local --branch "$branch" "$repo" "$root/srv/kasomir.git"

chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  KASOMIR_JOBS="${KASOMIR_JOBS:-4}" /bin/bash -euo pipefail -c '
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends git
rm -rf /root/kasomir
git clone --quiet /srv/kasomir.git /root/kasomir
cd /root/kasomir
echo "== bash scripts/run.sh"
QT_QPA_PLATFORM=offscreen KASOMIR_BATCH=1 bash scripts/run.sh &
pid=$!
while kill -0 $pid 2>/dev/null && [ "$(readlink /proc/$pid/exe)" != /root/kasomir/build/bin/kasomir ]; do
  sleep 5
done
if ! kill -0 $pid 2>/dev/null; then
  rc=0; wait $pid || rc=$?
  echo "fresh-root-check: scripts/run.sh ended (exit code $rc) before Kasomir was running" >&2
  exit 1
fi
sleep 20
if ! kill -0 $pid 2>/dev/null; then
  rc=0; wait $pid || rc=$?
  echo "fresh-root-check: Kasomir ended by itself (exit code $rc)" >&2
  exit 1
fi
kill $pid; wait $pid || true
echo "fresh-root-check: Kasomir was built and ran for 20 s"
echo "== bash scripts/test.sh --postgresql"
bash scripts/test.sh --postgresql
echo "== bash scripts/check-deps.sh"
bash scripts/check-deps.sh build
echo "== the Debian package, installed with its dependencies"
(cd build && cpack -G DEB >/dev/null)
DEBIAN_FRONTEND=noninteractive apt-get install -y ./build/kasomir_*.deb
(cd /tmp && HOME=/tmp kasomir-cli help >/dev/null)
echo "fresh-root-check: the package installed and /usr/bin/kasomir-cli runs"
'
echo "fresh-root-check: both commands passed in a fresh Debian 12 root"
cleanup
mounted=()
if [ $made_here -eq 1 ] && ! findmnt -R -n "$root" >/dev/null 2>&1 && ! grep -q " $root/" /proc/mounts; then
  rm -rf --one-file-system "$root"
fi
