#!/usr/bin/env bash
# Builds and runs every test in parallel.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/setup/build.sh
ctest --test-dir build -j"$(nproc)" --output-on-failure
