#!/usr/bin/env bash
# Which sources a change to a higher layer's header recompiles. A kit source must not recompile
# when a court or league header changes, nor a court source when a league header does:
# tools/layers/rebuild.txt lists the sources that still do ("source -> layer"), and the check fails
# on one it does not list. The list only shrinks.
#   rebuild_check.sh [--root DIR] [--list] [--write]
#   --list   print every such source and exit 0
#   --write  rewrite the list from the tree (only to shrink it after a clean-up)
# The answer is read from the tree itself: every header a source includes, directly or through
# other headers, resolved as the build resolves them (a rooted path, an engine header, or a path
# beside the including file). A build's dependency log holds what each object's last compile
# read, so a log from a build that is not up to date with the tree (a rebase, an edit or a failed
# compile since) answers for an older tree, and two builds of one tree can disagree; the tree
# answers the same every time. An include under a preprocessor condition counts as taken.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
mode=check
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root=$(cd "$2" && pwd); shift 2 ;;
    --list) mode=list; shift ;;
    --write) mode=write; shift ;;
    *) echo "usage: rebuild_check.sh [--root DIR] [--list] [--write]" >&2; exit 2 ;;
  esac
done
cd "$root"
listfile=tools/layers/rebuild.txt

# "source -> layer" for every source of the kit or the court that reaches a header of a layer
# above it through its includes.
above() {
  local files
  files=$(find host zqlibrary common basketball hpl -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | LC_ALL=C sort || true)
  # The tree's files go to awk in a file: as one argument they outgrow an argument's limit.
  local treefiles
  treefiles=$(mktemp)
  printf '%s\n' "$files" > "$treefiles"
  [ -n "$files" ] || return 0
  printf '%s\n' "$files" |
    { xargs -r grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' || true; } |
    awk -v treefiles="$treefiles" '
      function rank(p) {
        if (p ~ /^common\//) return 2
        if (p ~ /^basketball\//) return 3
        if (p ~ /^hpl\//) return 4
        return 0
      }
      BEGIN { while ((getline one < treefiles) > 0) { all[++n] = one; exists[one] = 1 } }
      {
        colon = index($0, ":"); file = substr($0, 1, colon - 1)
        line = substr($0, colon + 1); sub(/^[^"]*"/, "", line); sub(/".*$/, "", line); header = line
        dir = file; sub(/\/[^\/]*$/, "", dir)
        if ((dir "/" header) in exists) target = dir "/" header
        else if (header in exists) target = header
        else if (("zqlibrary/common/code/" header) in exists) target = "zqlibrary/common/code/" header
        else next
        if (!((file SUBSEP target) in edge)) { edge[file, target] = 1; out[file] = out[file] " " target }
      }
      END {
        for (i = 1; i <= n; ++i) {
          src = all[i]
          if (src !~ /\.cpp$/) continue
          r = rank(src)
          if (r != 2 && r != 3) continue
          # Every header the source reaches, by a walk over the include edges.
          split("", seen); top = 0; stack[++top] = src; seen[src] = 1; hit3 = 0; hit4 = 0
          while (top > 0) {
            f = stack[top--]
            m = split(out[f], next_, " ")
            for (j = 1; j <= m; ++j) {
              t = next_[j]
              if (t in seen) continue
              seen[t] = 1; stack[++top] = t
              if (rank(t) == 3 && r < 3) hit3 = 1
              if (rank(t) == 4) hit4 = 1
            }
          }
          if (hit3) print src " -> court"
          if (hit4) print src " -> league"
        }
      }' | LC_ALL=C sort -u
  rm -f "$treefiles"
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
{ [ -f "$listfile" ] && grep -v '^#' "$listfile" | grep -v '^$' || true; } | LC_ALL=C sort -u > "$known"
new=$(LC_ALL=C comm -23 "$found" "$known")
gone=$(LC_ALL=C comm -13 "$found" "$known")
status=0
if [ -n "$new" ]; then
  echo "Sources that a higher layer's header now recompiles, not on $listfile:"
  echo "$new" | sed 's/^/  /'
  status=1
fi
if [ -n "$gone" ]; then
  echo "Entries of $listfile that no longer reach a higher layer's header (remove them: the list only shrinks):"
  echo "$gone" | sed 's/^/  /'
  status=1
fi
[ "$status" -eq 0 ] && echo "rebuild check: $(wc -l < "$found") sources still recompile on a higher layer's header, all listed"
exit "$status"
