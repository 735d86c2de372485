#!/usr/bin/env bash
# Traces one timed frame of the engine and of its baseline with apitrace and compares what
# reaches the driver: window format, GL state at the frame's start and the frame's calls.
#   bench/trace.sh [--warmup N] [--cpu C] [--xcpu C] [--no-state] [case ...]
# Cases: empty quads100 quads1000 quads1000_overrides burst (all by default). The traces stay in
# build/plain/trace/. Installs apitrace (Debian package) when it is missing; without DISPLAY it
# starts an Xvfb of its own, pinned to core --xcpu when given.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
xcpu=""
pass=()
while [ $# -gt 0 ]; do
  case "$1" in
    --xcpu) xcpu=$2; shift 2 ;;
    --xcpu=*) xcpu=${1#--xcpu=}; shift ;;
    *) pass+=("$1"); shift ;;
  esac
done
if ! command -v apitrace >/dev/null 2>&1 || ! command -v glretrace >/dev/null 2>&1; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends apitrace >/dev/null
fi
bash scripts/fetch-assets.sh >/dev/null
cmake -S "$ROOT" -B "$ROOT/build/plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNY_BENCHMARKS=ON >/dev/null
cmake --build "$ROOT/build/plain" -j "${NY_BENCH_JOBS:-3}" --target nyengine bench_baseline >/dev/null
if [ -z "${DISPLAY:-}" ]; then
  pin=()
  [ -n "$xcpu" ] && pin=(taskset -c "$xcpu")
  exec "${pin[@]}" scripts/with-display.sh python3 bench/trace.py "${pass[@]}"
fi
[ -n "$xcpu" ] && echo "trace.sh: DISPLAY is set, --xcpu is ignored" >&2
exec python3 bench/trace.py "${pass[@]}"
