#!/usr/bin/env bash
# Builds the engine and the benchmark programs (build/plain) and times every case beside its
# baseline: bench/run.sh [--runs N] [--frames N] [--cpu C] [--verbose] [case ...]
# Without DISPLAY it starts an Xvfb of its own. Pin the whole run with taskset if the machine
# is shared; each timed run is pinned to one core (--cpu, default 6).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
bash scripts/fetch-assets.sh >/dev/null
cmake -S "$ROOT" -B "$ROOT/build/plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNY_BENCHMARKS=ON >/dev/null
cmake --build "$ROOT/build/plain" -j "${NY_BENCH_JOBS:-3}" --target nyengine bench_baseline bench_calls >/dev/null
if [ -z "${DISPLAY:-}" ]; then
  exec scripts/with-display.sh python3 bench/run.py "$@"
fi
exec python3 bench/run.py "$@"
