#!/usr/bin/env bash
# Sets up (packages, configure, build of what the game needs) and runs the
# game's main job: with a display, the desktop window from the launch (the
# cover screen, then the whole game); without one, the headless battle
# runner on stage 1, printing its progress and result. Arguments go to the
# program (the runner's default is "--stage 1").
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  scripts/setup.sh vigilor
  exec "$BUILD_DIR/tools/vigilor/vigilor" "$@"
fi
scripts/setup.sh vigilor-battle
if [ "$#" -eq 0 ]; then set -- --stage 1; fi
exec "$BUILD_DIR/tools/battle-runner/vigilor-battle" "$@"
