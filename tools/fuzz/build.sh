#!/usr/bin/env bash
# Configures the 32-bit AddressSanitizer and UndefinedBehaviorSanitizer tree in build-asan with the
# fuzzer's edge coverage and builds the fuzzer alone (tools/setup/test-sanitize.sh builds the
# whole tree and runs every test there), then replays every input the fuzzer ever found.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${JOBS:-$(nproc)}
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOOP_SANITIZE=ON -DHOOP_FUZZ_COVERAGE=ON -DHOOP_TEST_BUILD=ON -DHOOP_FUZZER=ON \
  "$@" >/dev/null
cmake --build build-asan -j"$jobs" --target hoop_fuzz
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/setup/lsan.supp}
ctest --test-dir build-asan -j"$jobs" --output-on-failure --timeout 300 -R '^fuzz_replay_'
