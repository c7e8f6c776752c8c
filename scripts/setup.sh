#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, then configures
# and builds. Safe to run again: apt skips what is installed, cmake re-uses the
# build tree.
#   scripts/setup.sh                 install + configure + build everything (Release, build/)
#   scripts/setup.sh TARGET...       install + configure + build only those targets
#   scripts/setup.sh --deps          install only
#   BUILD_TYPE=Debug BUILD_DIR=build-debug scripts/setup.sh
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  # the second compiler (scripts/test.sh checks that its battles hash as gcc's do) and its sanitizer runtimes
  clang libclang-rt-dev
  nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev zlib1g-dev libssl-dev
  libstb-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
  libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libsdl2-dev libsdl2-mixer-dev
  # the asset pack's sounds are encoded as mp3 at build time
  lame libmp3lame-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  # looking at the desktop window without a display: xvfb-run, xwd, xdotool
  xvfb x11-apps xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

[ "${1:-}" = "--deps" ] && exit 0

BUILD_TYPE="${BUILD_TYPE:-Release}"
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE"
# Editors and clangd look for compile_commands.json at the root.
if [ ! -e compile_commands.json ] || [ -L compile_commands.json ]; then
  ln -sfn "$BUILD_DIR/compile_commands.json" compile_commands.json
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" -j "$(nproc)" "${targets[@]}"
