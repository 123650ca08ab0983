#!/usr/bin/env bash
# Runs each fuzz target for a bounded time in the sanitizer tree (tools/setup/test-sanitize.sh
# builds it), a few at a time. Fails when any target finds something; the input is then kept
# in <tree>/fuzz-found/ (copy it into tools/fuzz/regression/<target>/ with the fix).
#
#   FUZZ_SECONDS   seconds per target (default 60)
#   FUZZ_JOBS      targets run at once (default 4)
#   FUZZ_TREE      build tree holding tools/fuzz/hoop_fuzz (default build-asan)
#   FUZZ_TARGETS   targets to run (default: every target not in tools/fuzz/pending.txt)
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-4}
tree=${FUZZ_TREE:-build-asan}
fuzz="$tree/tools/fuzz/hoop_fuzz"
if [ ! -x "$fuzz" ]; then echo "fuzz.sh: no $fuzz (build the tree first)"; exit 2; fi
if [ -z "${FUZZ_TARGETS:-}" ]; then
  # Targets whose loaders are still being mended stay out until they are.
  pending=$(grep -E '^[a-z0-9_]+' tools/fuzz/pending.txt | awk '{print $1}' || true)
  FUZZ_TARGETS=$("$fuzz" list | grep -vxF -f <(printf '%s\n' $pending "") || true)
fi
found="$tree/fuzz-found"
logs="$tree/fuzz-logs"
mkdir -p "$found" "$logs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:abort_on_error=1}
run_one() {
  local t=$1
  if "$fuzz" run "$t" --seconds "$seconds" --found "$found" --seed "0x$(printf '%s' "$t" | cksum | cut -c1-8)" \
      >"$logs/$t.log" 2>&1; then
    tail -1 "$logs/$t.log"
  else
    echo "fuzz.sh: $t FOUND SOMETHING (log: $logs/$t.log)"
    # The report's head names the fault and its stack; the tail names the kept input.
    grep -m1 -A24 -E 'ERROR: |runtime error|rule broken' "$logs/$t.log" || true
    tail -3 "$logs/$t.log"; return 1
  fi
}
export -f run_one
export fuzz seconds found logs
printf '%s\n' $FUZZ_TARGETS | xargs -P "$jobs" -I{} bash -c 'run_one {}'
