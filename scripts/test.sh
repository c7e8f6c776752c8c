#!/usr/bin/env bash
# Sets up (packages, configure, build) and runs every test with ctest. A
# passing test prints nothing of its own; a failing one prints its whole
# output; ctest's summary closes the run.
#   scripts/test.sh                 Release build in build/
#   BUILD_TYPE=asan BUILD_DIR=build-asan scripts/test.sh
#   scripts/test.sh -R Label        extra arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
set +e
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 300 "$@" 2>&1 |
  grep --line-buffered -Ev '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$'
status=${PIPESTATUS[0]}
exit "$status"
