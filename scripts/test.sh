#!/usr/bin/env bash
# Installs what is needed, builds the engine and its tests in three configurations
# and runs them:
#   build/plain  every test suite
#   build/asan   every test suite under AddressSanitizer + UndefinedBehaviorSanitizer
#   build/tsan   the thread-sensitive suites under ThreadSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

if [ "${NY_SKIP_INSTALL:-0}" != "1" ]; then
  bash scripts/install-deps.sh
fi
bash scripts/fetch-assets.sh

JOBS=$(nproc)
# Tests that open windows need an X display; start a virtual one when none is given.
XVFB_PID=""
cleanup() { if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  for n in $(seq 90 130); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then break; fi
  done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/tmp/nyengine-xvfb.log 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
export ALSOFT_DRIVERS=null

configure_build() { # dir, cmake args...
  local dir=$1; shift
  cmake -S "$ROOT" -B "$ROOT/build/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$ROOT/build/$dir" -j "$JOBS"
}

status=0
run_suite() { # dir, extra ctest args...
  local dir=$1; shift
  echo "== tests: $dir"
  (cd "$ROOT/build/$dir" && ctest --output-on-failure -j "$JOBS" "$@") || status=1
}

configure_build plain
run_suite plain

configure_build asan -DNY_SANITIZE=address
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite asan

configure_build tsan -DNY_SANITIZE=thread -DNY_TEST_SET=threads
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" run_suite tsan

# A short fuzzing run of the TGA reader (libFuzzer), bounded in time.
echo "== fuzz: tga reader"
mkdir -p "$ROOT/build/fuzz"
clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -I"$ROOT/src" \
  "$ROOT/tests/fuzz/tga_fuzz.cpp" "$ROOT/src/renderer/resources/TgaReader.cpp" \
  "$ROOT/src/renderer/resources/ImageData2D.cpp" "$ROOT/src/core/NyException.cpp" "$ROOT/src/core/RegularFile.cpp" \
  -o "$ROOT/build/fuzz/tga_fuzz"
if ! "$ROOT/build/fuzz/tga_fuzz" -max_total_time="${NY_FUZZ_SECONDS:-30}" -rss_limit_mb=2048 \
     -artifact_prefix="$ROOT/build/fuzz/" >"$ROOT/build/fuzz/tga_fuzz.log" 2>&1; then
  tail -n 40 "$ROOT/build/fuzz/tga_fuzz.log"
  status=1
fi
tail -n 1 "$ROOT/build/fuzz/tga_fuzz.log"

exit $status
