#!/usr/bin/env bash
# The layer check itself: a planted upward include fails it, the same include on the allow-list
# with its reason passes and without one fails, an allow-list entry the tree no longer has fails,
# the list's rewrite keeps the reasons of the entries that remain, and rooted, engine and
# neighbour includes resolve to their own layers.
set -u
check="$(cd "$(dirname "$0")/../.." && pwd)/tools/layers/check.sh"
tree=$(mktemp -d); trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{host/os,zqlibrary/common/code/core,common/code/menus,basketball/code,hpl/code/game,tools/layers,tests}
touch "$tree"/host/os/os.h "$tree"/zqlibrary/common/code/core/heap.h "$tree"/basketball/code/court.h \
      "$tree"/hpl/code/game/game.h "$tree"/common/code/menus/local.h "$tree"/tests/fixture.h
cat > "$tree"/common/code/menus/menu.cpp <<'SRC'
#include "core/heap.h"
#include "host/os/os.h"
#include "local.h"
#include <vector>
SRC
cat > "$tree"/basketball/code/court.cpp <<'SRC'
#include "common/code/menus/local.h"
#include "basketball/code/court.h"
SRC
: > "$tree"/tools/layers/allowed.txt
fail=0
passed=0
expect() {  # expect CODE WHAT: the check's exit code on the tree as it stands
  local out code
  out=$(bash "$check" --root "$tree" 2>&1); code=$?
  if [ "$code" -ne "$1" ]; then echo "FAIL: $2 (exit $code, wanted $1)"; echo "$out"; fail=1; else echo "ok: $2"; passed=$((passed + 1)); fi
}
expect 0 "downward, engine and neighbour includes pass"
echo '#include "hpl/code/game/game.h"' >> "$tree"/common/code/menus/menu.cpp
expect 1 "a kit file including the league fails"
echo 'common/code/menus/menu.cpp -> hpl/code/game/game.h' >> "$tree"/tools/layers/allowed.txt
expect 1 "the same include on the allow-list without a reason fails"
echo 'common/code/menus/menu.cpp -> hpl/code/game/game.h  # the menu still opens the game' > "$tree"/tools/layers/allowed.txt
expect 0 "the same include on the allow-list with its reason passes"
echo '#include "tests/fixture.h"' >> "$tree"/basketball/code/court.cpp
expect 1 "product code including a test header fails"
echo 'basketball/code/court.cpp -> tests/fixture.h  # a planted test include' >> "$tree"/tools/layers/allowed.txt
echo 'basketball/code/court.cpp -> hpl/code/game/game.h  # gone from the tree' >> "$tree"/tools/layers/allowed.txt
expect 1 "an allow-list entry the tree no longer has fails"
bash "$check" --root "$tree" --write > /dev/null
if grep -qx 'common/code/menus/menu.cpp -> hpl/code/game/game.h  # the menu still opens the game' "$tree"/tools/layers/allowed.txt &&
   ! grep -q 'hpl/code/game/game.h  # gone' "$tree"/tools/layers/allowed.txt; then
  echo "ok: the rewrite keeps the reasons and drops what is gone"; passed=$((passed + 1))
else echo "FAIL: the rewrite lost a reason or kept a gone entry"; cat "$tree"/tools/layers/allowed.txt; fail=1; fi
expect 0 "the rewritten list passes"
echo "$passed passed, $((8 - passed)) failed"
[ "$fail" -eq 0 ]
