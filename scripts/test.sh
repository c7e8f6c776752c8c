#!/usr/bin/env bash
# Sets up (packages, configure, build) and runs every test with ctest.
#   scripts/test.sh                 Release build in build/
#   BUILD_TYPE=asan BUILD_DIR=build-asan scripts/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 300
