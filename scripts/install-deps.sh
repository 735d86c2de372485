#!/usr/bin/env bash
# Installs every Debian package needed to build, run and test the engine.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
PACKAGES=(
  # build
  cmake make gcc g++ pkg-config libboost-all-dev liblua5.1-0-dev libtinyxml-dev libassimp-dev
  libois-dev libopenal-dev libalut-dev libvorbis-dev libfreetype-dev libpng-dev libjpeg-dev
  zlib1g-dev libglew-dev libgl-dev libx11-dev libxrandr-dev googletest libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
  # run and test
  xvfb xauth xdotool mesa-utils libgl1-mesa-dri x11-utils imagemagick fonts-liberation
  sox libsox-fmt-all vorbis-tools
)
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${PACKAGES[@]}" >/dev/null
