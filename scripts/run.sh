#!/usr/bin/env bash
# Sets up (packages, configure, build) and runs the game's main job headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
exec "$BUILD_DIR/tools/demo/vigilor_headless" "$@"
