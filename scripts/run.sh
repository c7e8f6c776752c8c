#!/usr/bin/env bash
# Sets up (packages, configure, build of what the game needs) and runs it: the
# desktop window when a display is there, the headless demo otherwise.
# Arguments go to the program that runs.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  scripts/setup.sh vigilor
  exec "$BUILD_DIR/tools/vigilor/vigilor" "$@"
fi
scripts/setup.sh vigilor_headless
exec "$BUILD_DIR/tools/demo/vigilor_headless" "$@"
