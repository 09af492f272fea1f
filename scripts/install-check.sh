#!/usr/bin/env bash
# Installs the build tree into a temporary DESTDIR (prefix /usr/local), checks what landed there and
# starts the installed kasomir-cli from it, with a home of its own so that the per-user data
# folder rule is the one used.
# Usage: scripts/install-check.sh BUILD_DIR
set -euo pipefail
build=$(realpath "${1:?usage: install-check.sh BUILD_DIR}")
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest/root" cmake --install "$build" --prefix /usr/local >/dev/null
prefix="$dest/root/usr/local"
id=pl.veltaro.Kasomir
status=0
for f in bin/kasomir bin/synchro bin/reminder bin/kasomir-cli bin/kasomir-archive \
  share/applications/$id.desktop share/applications/$id.Synchro.desktop \
  share/applications/$id.Reminder.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
  share/icons/hicolor/256x256/apps/$id.png share/mime/packages/$id.xml share/man/man1/kasomir.1.gz; do
  [ -s "$prefix/$f" ] || { echo "install-check: $f was not installed" >&2; status=1; }
done
for f in kasomir synchro reminder kasomir-cli kasomir-archive; do
  [ -x "$prefix/bin/$f" ] || { echo "install-check: bin/$f is not executable" >&2; status=1; }
done
[ $status -eq 0 ] || exit 1

mkdir -p "$dest/home"
cd "$dest"
run() { env -u KASOMIR_HOME -u XDG_DATA_HOME HOME="$dest/home" "$prefix/bin/kasomir-cli" "$@"; }
out=$(run help)
grep -q '^kasomir-cli \[--home DIR\]' <<<"$out" || { echo "install-check: unexpected help text: $out" >&2; exit 1; }
# A command that creates the database from the schema built into the program.
# Only init creates a database; the next command finds it in the per-user data folder.
run init >/dev/null
run category list >/dev/null
db="$dest/home/.local/share/veltaro/kasomir/Shared/kasomir.sqlite"
[ -s "$db" ] || { echo "install-check: the installed kasomir-cli made no database in $db" >&2; exit 1; }
echo "install-check: installed into DESTDIR, kasomir-cli help, init and category list ran from there"
