#!/usr/bin/env bash
# Builds the engine and the benchmark programs (build/plain) and times every case beside its
# baseline: bench/run.sh [--runs N] [--max-runs N] [--frames N] [--cpu C] [--xcpu C] [--verbose] [case ...]
# Without DISPLAY it starts an Xvfb of its own, pinned to core --xcpu when given. Pin the whole
# run with taskset if the machine is shared; each timed run is pinned to one core (--cpu,
# default 6). bench/run.py --help lists every option.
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
bash scripts/fetch-assets.sh >/dev/null
cmake -S "$ROOT" -B "$ROOT/build/plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNY_BENCHMARKS=ON >/dev/null
cmake --build "$ROOT/build/plain" -j "${NY_BENCH_JOBS:-3}" --target nyengine bench_baseline bench_calls >/dev/null
if [ -z "${DISPLAY:-}" ]; then
  pin=()
  [ -n "$xcpu" ] && pin=(taskset -c "$xcpu")
  exec "${pin[@]}" scripts/with-display.sh python3 bench/run.py "${pass[@]}"
fi
[ -n "$xcpu" ] && echo "run.sh: DISPLAY is set, --xcpu is ignored" >&2
exec python3 bench/run.py "${pass[@]}"
