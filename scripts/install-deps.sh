#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the engine use, and no more.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
PACKAGES=(
  # build: compilers, CMake, and the libraries the engine links (Boost: headers and Thread)
  cmake make gcc g++ pkg-config libboost-dev libboost-thread-dev liblua5.1-0-dev
  libtinyxml-dev libassimp-dev libois-dev libopenal-dev libalut-dev libvorbis-dev
  libfreetype-dev libpng-dev libjpeg-dev zlib1g-dev libglew-dev libgl-dev libx11-dev
  libxrandr-dev libgtest-dev libgmock-dev
  # the benchmark programs under bench/ (Google Benchmark)
  libbenchmark-dev
  # the fuzzing run: clang with libFuzzer
  clang libclang-rt-14-dev
  # run and test: virtual X server with Mesa's software OpenGL, key presses, screen grabs,
  # the font, and sox for sound test material
  xvfb libgl1-mesa-dri xdotool x11-utils imagemagick fonts-liberation sox libsox-fmt-base
  # the generated data files (character list, GUI atlas)
  python3
  # real model files of Assimp's own test collection, read by the model tests
  assimp-testmodels
)
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${PACKAGES[@]}" >/dev/null
