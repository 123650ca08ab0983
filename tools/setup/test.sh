#!/usr/bin/env bash
# Builds for a test run and runs every test in parallel; after a failure the failed tests run
# again one at a time, so that their output closes the log. Arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/setup/build.sh -DHOOP_TEST_BUILD=ON "$@"
if ! ctest --test-dir build -j"$(nproc)" --output-on-failure; then
  echo "== the failed tests again, one at a time =="
  ctest --test-dir build --rerun-failed --output-on-failure --timeout 600 || true
  exit 1
fi
