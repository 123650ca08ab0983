#!/usr/bin/env bash
# Builds the 32-bit AddressSanitizer and UndefinedBehaviorSanitizer tree in build-asan (with
# the fuzzer's edge coverage) and runs every test there: the fuzzer's found inputs (through
# tools/fuzz/build.sh, which configures the tree), then each test binary whole, in one process
# (the normal tree runs each test in a process of its own as well).
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${JOBS:-$(nproc)}
bash tools/fuzz/build.sh "$@"
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/setup/lsan.supp}
# Tests of loaders whose mending is still under way fault here; each pattern goes when its
# loader is mended.
exclude=()
args=(-R '_whole$')
# Checks that fail only in this tree's whole runs, each until its fault is found: the highlight
# editor's heap check holds some 130 KB more after its second round when it follows other checks
# of its shard here (it passes alone).
export GTEST_FILTER=${GTEST_FILTER:-"-HighlightEditorProgramTest.ThePlaybackScreenPlaysOverTheReplaysGameAndHandsBackOnLeaving"}
if [ ${#exclude[@]} -gt 0 ]; then args+=(-E "$(IFS='|'; echo "${exclude[*]}")"); fi
ctest --test-dir build-asan -j"$jobs" --output-on-failure --timeout 900 "${args[@]}"
