#!/usr/bin/env bash
# Checks that everything the build took from /usr comes from a Debian package that
# scripts/install-deps.sh names, or that a named package pulls in through Depends/Pre-Depends.
# Looked at: the package-configuration folders CMake used (the *_DIR entries of CMakeCache.txt and
# every CMake file the configuration read), the compiler, make program, pkg-config and the tools it
# chose, every library on a link line, and, once the tree is built, every header in Ninja's
# dependency log. A file under /usr/local belongs to no package, so it fails the check too.
# Usage: scripts/check-deps.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${BUILD_DIR:-build}}
CACHE="$BUILD_DIR/CMakeCache.txt"
[ -f "$CACHE" ] || { echo "check-deps: $CACHE is missing; configure first (scripts/build.sh)" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# 1. The paths to account for.
{
  # *_DIR entries: the package's configuration file when the folder holds one, else the folder.
  grep -E '^[A-Za-z0-9_]+_DIR:(PATH|STRING|INTERNAL)=/usr/' "$CACHE" | while IFS= read -r line; do
    name=${line%%_DIR:*}
    dir=${line#*=}
    [ -d "$dir" ] || continue
    lower=$(printf '%s' "$name" | tr 'A-Z' 'a-z')
    found=""
    for f in "$dir/${name}Config.cmake" "$dir/${lower}-config.cmake" "$dir/${name}-config.cmake"; do
      [ -f "$f" ] && { found=$f; break; }
    done
    echo "${found:-$dir}"
  done
  # Programs the configuration chose (compiler, make program, tools of the build and the tests).
  grep -E '^(CMAKE_CXX_COMPILER|CMAKE_MAKE_PROGRAM|PKG_CONFIG_EXECUTABLE|CCACHE_PROGRAM|RSVG_CONVERT|DESKTOP_FILE_VALIDATE|APPSTREAMCLI|LINTIAN):FILEPATH=/usr/' "$CACHE" |
    sed 's/^[^=]*=//'
  # Every CMake file the configuration read (the inputs of the re-configure rule).
  awk '/^build build\.ninja:/ { on = 1 } on { print } on && !/\$$/ { on = 0 }' "$BUILD_DIR/build.ninja" |
    tr ' ' '\n' | grep '^/usr/' || true
  # Libraries on the link lines: absolute paths and -lNAME.
  grep -h '^  LINK_LIBRARIES = ' "$BUILD_DIR/build.ninja" | tr ' ' '\n' | sort -u | while IFS= read -r w; do
    case "$w" in
      /usr/*) echo "$w" ;;
      -l*)
        for d in "/usr/lib/$(gcc -dumpmachine)" /usr/lib; do
          [ -e "$d/lib${w#-l}.so" ] && { echo "$d/lib${w#-l}.so"; break; }
          [ -e "$d/lib${w#-l}.a" ] && { echo "$d/lib${w#-l}.a"; break; }
        done ;;
    esac
  done
  # Headers of every compiled object (empty before the first build).
  if [ -f "$BUILD_DIR/.ninja_deps" ]; then
    ninja -C "$BUILD_DIR" -t deps 2>/dev/null | sed -n 's/^    \(\/usr\/.*\)$/\1/p'
  fi
} | sort -u >"$tmp/raw"

# Lexical clean-up of "/usr/lib/gcc/x86_64-linux-gnu/12/../../../../include/c++/12/vector".
awk '{
  n = split($0, part, "/"); k = 0
  for (i = 2; i <= n; i++) {
    if (part[i] == "" || part[i] == ".") continue
    if (part[i] == "..") { if (k > 0) k--; continue }
    out[++k] = part[i]
  }
  s = ""; for (i = 1; i <= k; i++) s = s "/" out[i]; print s
}' "$tmp/raw" | sort -u >"$tmp/paths"

# 2. Which package holds each path (one pass over dpkg's file lists; /usr-merged names and symbolic
# links are tried as well).
lookup() {
  awk '
    FNR == NR { want[$0] = 1; next }
    FNR == 1 { pkg = FILENAME; sub(/.*\//, "", pkg); sub(/\.list$/, "", pkg); sub(/:.*/, "", pkg) }
    ($0 in want) { owner[$0] = owner[$0] " " pkg }
    END { for (p in want) print p "\t" (p in owner ? substr(owner[p], 2) : "") }
  ' "$1" /var/lib/dpkg/info/*.list
}
xargs -d '\n' realpath -m -- <"$tmp/paths" | paste "$tmp/paths" - >"$tmp/real"
{
  cat "$tmp/paths"
  sed -n 's/^\/usr\(\/\(lib\|lib64\|bin\|sbin\)\/.*\)$/\1/p' "$tmp/paths"
  cut -f2 "$tmp/real" | sed -e p -e 's/^\/usr\//\//'
} | sort -u >"$tmp/candidates"
lookup "$tmp/candidates" >"$tmp/owners"

# 3. The packages install-deps.sh names and everything they depend on (installed ones).
bash scripts/install-deps.sh --list >"$tmp/named"
dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Provides}\t${Depends}, ${Pre-Depends}\n' |
  awk -F'\t' '$1 ~ /^ii/' >"$tmp/installed"
awk -F'\t' '
  FNR == NR { todo[++n] = $1; next }
  {
    installed[$2] = 1; deps[$2] = $4
    m = split($3, pv, /, */)
    for (i = 1; i <= m; i++) { v = pv[i]; sub(/ .*/, "", v); if (v != "") provider[v] = provider[v] " " $2 }
  }
  END {
    for (i = 1; i <= n; i++) if (!(todo[i] in seen)) { seen[todo[i]] = 1; queue[++q] = todo[i] }
    for (h = 1; h <= q; h++) {
      m = split(deps[queue[h]], d, /[,|]/)
      for (j = 1; j <= m; j++) {
        name = d[j]; gsub(/^ +| +$/, "", name); sub(/[ (].*/, "", name); sub(/:.*/, "", name)
        if (name == "") continue
        cands = (name in installed ? name : "") provider[name]
        c = split(cands, cs, / +/)
        for (k = 1; k <= c; k++) if (cs[k] != "" && !(cs[k] in seen)) { seen[cs[k]] = 1; queue[++q] = cs[k] }
      }
    }
    for (p in seen) print p
  }' "$tmp/named" "$tmp/installed" | sort -u >"$tmp/closure"

# 4. Every path must have an owner in the closure: as named, without the /usr of a merged /usr, or
# the file a symbolic link leads to.
awk -F'\t' 'FILENAME == ARGV[1] { owner[$1] = $2; next }
  {
    p = $1; alt = p; sub(/^\/usr/, "", alt)
    c = owner[p]
    if (c == "" && alt != p) c = owner[alt]
    if (c == "") c = owner[$2]
    if (c == "") { r = $2; sub(/^\/usr/, "", r); c = owner[r] }
    print p "\t" c
  }' "$tmp/owners" "$tmp/real" >"$tmp/result"

awk -F'\t' -v closure="$tmp/closure" '
  BEGIN { while ((getline l < closure) > 0) ok[l] = 1 }
  {
    n = split($2, c, / +/); good = 0
    for (i = 1; i <= n; i++) if (c[i] in ok) good = 1
    if (good) next
    if ($2 == "") { orphan[$1] = 1; next }
    pkg = c[1]; if (!(pkg in missing)) missing[pkg] = $1; count[pkg]++
  }
  END {
    bad = 0
    for (p in missing) {
      more = ""
      if (count[p] > 1) more = sprintf(" and %d more", count[p] - 1)
      printf "check-deps: the build uses package %s (%s%s), which scripts/install-deps.sh does not install; add %s to its PACKAGES\n", p, missing[p], more, p
      bad = 1
    }
    for (f in orphan) { printf "check-deps: %s belongs to no Debian package\n", f; bad = 1 }
    exit bad
  }' "$tmp/result" >&2 || exit 1
echo "check-deps: $(wc -l <"$tmp/paths") files from /usr, all from packages that scripts/install-deps.sh installs"
