#!/usr/bin/env bash
# Sets up (packages, configure, build of what the game needs) and runs the
# game's main job: with a display, the desktop window on a stage; without
# one, the headless battle runner on stage 1, printing its progress and
# result. Arguments replace the default "--stage 1" and go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
if [ "$#" -eq 0 ]; then set -- --stage 1; fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  scripts/setup.sh vigilor
  exec "$BUILD_DIR/tools/vigilor/vigilor" "$@"
fi
scripts/setup.sh vigilor-battle
exec "$BUILD_DIR/tools/battle-runner/vigilor-battle" "$@"
