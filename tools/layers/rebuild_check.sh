#!/usr/bin/env bash
# Which sources a change to a higher layer's header recompiles, read from the build's dependency
# records (ninja's deps log, which holds every header each object was compiled with). A kit source
# must not recompile when a court or league header changes, nor a court source when a league header
# does: tools/layers/rebuild.txt lists the sources that still do ("source -> layer"), and the check
# fails on one it does not list. The list only shrinks.
#   rebuild_check.sh --build DIR [--root DIR] [--list] [--write]
#   --list   print every such source and exit 0
#   --write  rewrite the list from a full build (only to shrink it after a clean-up)
# A source the build has not compiled yet has no record; an entry without one is reported, not
# failed, so that a partial build passes.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=""
mode=check
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --root) root=$(cd "$2" && pwd); shift 2 ;;
    --list) mode=list; shift ;;
    --write) mode=write; shift ;;
    *) echo "usage: rebuild_check.sh --build DIR [--root DIR] [--list] [--write]" >&2; exit 2 ;;
  esac
done
[ -n "$build" ] || { echo "usage: rebuild_check.sh --build DIR [--root DIR] [--list] [--write]" >&2; exit 2; }
listfile="$root/tools/layers/rebuild.txt"
if [ ! -f "$build/.ninja_deps" ]; then
  echo "rebuild check: no ninja dependency log in $build (not a ninja tree, or nothing built yet)"
  exit 77
fi

# "source -> layer" for every compiled source of the kit or the court whose object depends on a
# header of a layer above it. Paths in the log are relative to the build tree or absolute.
above() {
  ninja -C "$build" -t deps 2>/dev/null | awk -v root="$root/" -v rel="$(realpath --relative-to="$build" "$root")/" '
    function norm(p) {
      if (index(p, root) == 1) return substr(p, length(root) + 1)
      if (index(p, rel) == 1) return substr(p, length(rel) + 1)
      return ""
    }
    function rank(p) {
      if (p ~ /^common\//) return 2
      if (p ~ /^basketball\//) return 3
      if (p ~ /^hpl\//) return 4
      return 0
    }
    /^[^ ].*: #deps/ { src = ""; next }
    /^    / {
      p = norm($1)
      if (src == "") { src = p; r = rank(src); next }
      if (r == 0 || rank(p) <= r) next
      layer = rank(p) == 3 ? "court" : "league"
      key = src " -> " layer
      if (!(key in seen)) { seen[key] = 1; print key }
    }' | LC_ALL=C sort -u
}

case "$mode" in
  list) above; exit 0 ;;
  write)
    { echo "# Sources that a change to a higher layer's header still recompiles (source -> layer)."
      echo "# This list only shrinks: a source leaves it once it includes nothing from above."
      above; } > "$listfile"
    echo "wrote $(grep -vc '^#' "$listfile") entries to $listfile"; exit 0 ;;
esac

found=$(mktemp); known=$(mktemp); trap 'rm -f "$found" "$known"' EXIT
above > "$found"
grep -v '^#' "$listfile" | grep -v '^$' | LC_ALL=C sort -u > "$known" || true
new=$(LC_ALL=C comm -23 "$found" "$known")
gone=$(LC_ALL=C comm -13 "$found" "$known")
if [ -n "$gone" ]; then
  echo "Entries of $listfile with no such dependency in this build (remove them after a full build):"
  echo "$gone" | sed 's/^/  /'
fi
if [ -n "$new" ]; then
  echo "Sources that a higher layer's header now recompiles, not on $listfile:"
  echo "$new" | sed 's/^/  /'
  exit 1
fi
echo "rebuild check: $(wc -l < "$found") sources still recompile on a higher layer's header, all listed"
