#!/usr/bin/env bash
# The rebuild check itself, on a small ninja tree: a kit source that includes a court header fails
# it, the same source on the list passes, and a source that stops including it is reported, not
# failed.
set -u
check="$(cd "$(dirname "$0")/../.." && pwd)/tools/layers/rebuild_check.sh"
command -v ninja > /dev/null || { echo "no ninja"; exit 77; }
tree=$(mktemp -d); trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{common/code,basketball/code,tools/layers,build}
echo 'inline int Court() { return 1; }' > "$tree"/basketball/code/court.h
echo 'inline int Kit() { return 2; }' > "$tree"/common/code/kit.h
printf '#include "common/code/kit.h"\nint A() { return Kit(); }\n' > "$tree"/common/code/a.cpp
printf '#include "basketball/code/court.h"\nint B() { return Court(); }\n' > "$tree"/common/code/b.cpp
printf '#include "common/code/kit.h"\nint C() { return Kit(); }\n' > "$tree"/basketball/code/c.cpp
cat > "$tree"/build/build.ninja <<NINJA
rule cc
  command = c++ -I.. -MD -MF \$out.d -c \$in -o \$out
  depfile = \$out.d
  deps = gcc
build a.o: cc ../common/code/a.cpp
build b.o: cc ../common/code/b.cpp
build c.o: cc ../basketball/code/c.cpp
NINJA
fail=0
expect() {  # expect CODE WHAT
  local out code
  ninja -C "$tree"/build > /dev/null || { echo "FAIL: the small tree does not build"; exit 1; }
  out=$(bash "$check" --root "$tree" --build "$tree"/build 2>&1); code=$?
  if [ "$code" -ne "$1" ]; then echo "FAIL: $2 (exit $code, wanted $1)"; echo "$out"; fail=1; else echo "ok: $2"; fi
}
: > "$tree"/tools/layers/rebuild.txt
expect 1 "a kit source that a court header recompiles fails"
echo 'common/code/b.cpp -> court' > "$tree"/tools/layers/rebuild.txt
expect 0 "the same source on the list passes"
printf '#include "common/code/kit.h"\nint B() { return Kit(); }\n' > "$tree"/common/code/b.cpp
expect 0 "a listed source that no longer depends on the court is reported, not failed"
out=$(bash "$check" --root "$tree" --build "$tree"/build 2>&1)
case "$out" in *"common/code/b.cpp -> court"*) echo "ok: the stale entry is named" ;; *) echo "FAIL: the stale entry is not named"; fail=1 ;; esac
exit "$fail"
