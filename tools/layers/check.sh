#!/usr/bin/env bash
# Lists every include that runs up the layers and fails on one that tools/layers/allowed.txt does
# not name. Layers, lowest first: host, engine (zqlibrary), kit (common), court (basketball),
# league (hpl). Product code never includes tools/, tests/ or bench/.
# Each allow-list line is "file -> header  # why it still runs up"; an entry without its reason
# fails the check as a new include does.
#   check.sh [--root DIR] [--list] [--write]
#   --list   print every upward include as "file -> header" and exit 0
#   --write  rewrite the allow-list from the tree, keeping each remaining entry's reason (only to
#            shrink it after a clean-up)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
mode=check
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root=$(cd "$2" && pwd); shift 2 ;;
    --list) mode=list; shift ;;
    --write) mode=write; shift ;;
    *) echo "usage: check.sh [--root DIR] [--list] [--write]" >&2; exit 2 ;;
  esac
done
cd "$root"
allowed=tools/layers/allowed.txt

# Every include of product code that runs up the layers, as "file -> header". An include is
# resolved as the build does: a rooted path, an engine header, or a path beside the file.
upward() {
  local files
  files=$(find host zqlibrary common basketball hpl tools tests bench -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | LC_ALL=C sort || true)
  # The tree's files go to awk in a file: as one argument they outgrow an argument's limit.
  local treefiles
  treefiles=$(mktemp)
  printf '%s\n' "$files" > "$treefiles"
  printf '%s\n' "$files" | grep -E '^(host|zqlibrary|common|basketball|hpl)/' |
    { xargs -r grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' || true; } |
    awk -v treefiles="$treefiles" '
      function rank(path) {
        if (path ~ /^host\//) return 0
        if (path ~ /^zqlibrary\//) return 1
        if (path ~ /^common\//) return 2
        if (path ~ /^basketball\//) return 3
        if (path ~ /^hpl\//) return 4
        if (path ~ /^(tools|tests|bench)\//) return 9
        return -1
      }
      BEGIN { while ((getline one < treefiles) > 0) exists[one] = 1 }
      {
        colon = index($0, ":"); file = substr($0, 1, colon - 1)
        line = substr($0, colon + 1); sub(/^[^"]*"/, "", line); sub(/".*$/, "", line); header = line
        dir = file; sub(/\/[^\/]*$/, "", dir)
        if (rank(header) >= 0) target = header
        else if (("zqlibrary/common/code/" header) in exists) target = "zqlibrary/common/code/" header
        else if ((dir "/" header) in exists) target = dir "/" header
        else target = header
        if (rank(target) > rank(file)) print file " -> " header
      }'
  rm -f "$treefiles"
}

case "$mode" in
  list) upward; exit 0 ;;
  write)
    found=$(mktemp); trap 'rm -f "$found"' EXIT
    upward | LC_ALL=C sort -u > "$found"
    { echo "# Includes that still run up the layers (file -> header  # why). This list only shrinks:"
      echo "# a new upward call goes through a slot the higher layer fills at start-up."
      awk -v list="$allowed" '
        BEGIN {
          while ((getline line < list) > 0) {
            if (line ~ /^#/ || line == "") continue
            key = line; sub(/[[:space:]]*#.*$/, "", key)
            why = line; if (sub(/^[^#]*#[[:space:]]*/, "", why)) reason[key] = why
          }
        }
        { print $0 (($0 in reason) ? "  # " reason[$0] : "") }' "$found"; } > "$allowed.new"
    mv "$allowed.new" "$allowed"
    echo "wrote $(grep -vc '^#' "$allowed") entries to $allowed"; exit 0 ;;
esac

found=$(mktemp); trap 'rm -f "$found"' EXIT
upward > "$found"
known=$(mktemp); trap 'rm -f "$found" "$known"' EXIT
[ -f "$allowed" ] && grep -v '^#' "$allowed" | grep -v '^$' | sed 's/[[:space:]]*#.*$//' > "$known" || : > "$known"
bare=$([ -f "$allowed" ] && grep -v '^#' "$allowed" | grep -v '^$' | grep -v '#[[:space:]]*[^[:space:]]' || true)
new=$(LC_ALL=C comm -23 <(LC_ALL=C sort -u "$found") <(LC_ALL=C sort -u "$known"))
gone=$(LC_ALL=C comm -13 <(LC_ALL=C sort -u "$found") <(LC_ALL=C sort -u "$known"))
status=0
if [ -n "$bare" ]; then
  echo "Entries of $allowed without a reason (end each with \"  # why it still runs up\"):"
  echo "$bare" | sed 's/^/  /'
  status=1
fi
if [ -n "$new" ]; then
  echo "Upward includes not on $allowed (call up through a slot instead):"
  echo "$new" | sed 's/^/  /'
  status=1
fi
if [ -n "$gone" ]; then
  echo "Entries of $allowed that the tree no longer has (remove them: the list only shrinks):"
  echo "$gone" | sed 's/^/  /'
  status=1
fi
[ "$status" -eq 0 ] && echo "layers: $(wc -l < "$found") upward includes, all on the allow-list"
exit "$status"
