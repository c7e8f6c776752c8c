#!/usr/bin/env bash
# Sets up (packages, configure, build) and runs every test with ctest. A
# passing test prints nothing of its own; a failing one prints its whole
# output; ctest's summary closes the run.
#   scripts/test.sh                 Release build in build/ (and, with clang, the
#                                   battle runner in build-clang/ or CLANG_BUILD_DIR)
#   BUILD_TYPE=asan BUILD_DIR=build-asan scripts/test.sh
#   scripts/test.sh -R Label        extra arguments go to ctest
# Then the monkey (vigilor-monkey): 100,000 random input events on the whole
# game, built alone with the address and undefined-behaviour sanitizers in
# build-asan/ (or MONKEY_BUILD_DIR); MONKEY_EVENTS changes the count,
# MONKEY=0 leaves it out, VIGILOR_MONKEY_SEED replays a printed seed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
# The second compiler: clang's build of the battle runner (only what the runner
# needs) must play battles to the hashes of this build's; the CompilerParity
# tests compare them.
if command -v clang++ > /dev/null 2>&1; then
  CLANG_BUILD_DIR="${CLANG_BUILD_DIR:-build-clang}"
  case "$CLANG_BUILD_DIR" in /*) ;; *) CLANG_BUILD_DIR="$PWD/$CLANG_BUILD_DIR" ;; esac
  cmake -S . -B "$CLANG_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > /dev/null
  cmake --build "$CLANG_BUILD_DIR" -j "$(nproc)" --target vigilor-battle
  export VIGILOR_OTHER_BATTLE_RUNNER="$CLANG_BUILD_DIR/tools/battle-runner/vigilor-battle"
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
set +e
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 300 "$@" 2>&1 |
  grep --line-buffered -Ev '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$'
status=${PIPESTATUS[0]}
if [ "${MONKEY:-1}" != 0 ]; then
  set -e
  MONKEY_BUILD_DIR="${MONKEY_BUILD_DIR:-build-asan}"
  cmake -S . -B "$MONKEY_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=asan > /dev/null
  cmake --build "$MONKEY_BUILD_DIR" -j "$(nproc)" --target vigilor-monkey
  set +e
  # Its own lines are few (the seed, a count every 10,000 events, the
  # screens seen); the game's log lines are left out unless it fails.
  log="$(mktemp)"
  "$MONKEY_BUILD_DIR/tools/vigilor-tour/vigilor-monkey" --events "${MONKEY_EVENTS:-100000}" > "$log" 2>&1
  monkey=$?
  if [ "$monkey" -ne 0 ]; then cat "$log"; else grep -E '^vigilor-monkey|^  ' "$log"; fi
  rm -f "$log"
  [ "$monkey" -ne 0 ] && status=$monkey
fi
exit "$status"
