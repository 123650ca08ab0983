#!/usr/bin/env bash
# The rebuild check itself, on a small tree: a kit source that reaches a court header (directly or
# through a kit header) fails it, the same source on the list passes, a listed source that no
# longer reaches it fails as a stale entry and is named, and the answer is the same on every run.
set -u
check="$(cd "$(dirname "$0")/../.." && pwd)/tools/layers/rebuild_check.sh"
tree=$(mktemp -d); trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{common/code,basketball/code,hpl/code,zqlibrary/common/code/core,tools/layers}
echo 'inline int Court() { return 1; }' > "$tree"/basketball/code/court.h
echo 'inline int League() { return 3; }' > "$tree"/hpl/code/league.h
echo 'inline int Engine() { return 0; }' > "$tree"/zqlibrary/common/code/core/engine.h
printf '#include "core/engine.h"\ninline int Kit() { return 2; }\n' > "$tree"/common/code/kit.h
printf '#include "basketball/code/court.h"\n' > "$tree"/common/code/bridge.h
printf '#include "common/code/kit.h"\nint A() { return Kit(); }\n' > "$tree"/common/code/a.cpp
printf '#include "bridge.h"\nint B() { return Court(); }\n' > "$tree"/common/code/b.cpp
printf '#include "common/code/kit.h"\n#include "hpl/code/league.h"\nint C() { return League(); }\n' > "$tree"/basketball/code/c.cpp
fail=0
expect() {  # expect CODE WHAT
  local out code
  out=$(bash "$check" --root "$tree" 2>&1); code=$?
  if [ "$code" -ne "$1" ]; then echo "FAIL: $2 (exit $code, wanted $1)"; echo "$out"; fail=1; else echo "ok: $2"; fi
}
: > "$tree"/tools/layers/rebuild.txt
expect 1 "a kit source that reaches a court header through a kit header fails"
printf 'basketball/code/c.cpp -> league\ncommon/code/b.cpp -> court\n' > "$tree"/tools/layers/rebuild.txt
expect 0 "the same sources on the list pass"
first=$(bash "$check" --root "$tree" --list); second=$(bash "$check" --root "$tree" --list)
[ "$first" = "$second" ] && echo "ok: two runs give one answer" || { echo "FAIL: two runs differ"; fail=1; }
printf '#include "common/code/kit.h"\nint B() { return Kit(); }\n' > "$tree"/common/code/b.cpp
expect 1 "a listed source that no longer reaches the court fails as stale"
out=$(bash "$check" --root "$tree" 2>&1)
case "$out" in *"common/code/b.cpp -> court"*) echo "ok: the stale entry is named" ;; *) echo "FAIL: the stale entry is not named"; fail=1 ;; esac
exit "$fail"
