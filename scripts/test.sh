#!/usr/bin/env bash
# Installs what is needed, builds the engine and its tests in three configurations
# and runs them:
#   build/plain  the engine (every test suite too with NY_PLAIN_TESTS=1)
#   build/asan   every test suite under AddressSanitizer + UndefinedBehaviorSanitizer
#   build/tsan   the thread-sensitive suites under ThreadSanitizer
# Test processes that need an X display get one of their own (scripts/with-display.sh), so
# every suite runs in parallel. Each stage prints how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

SECONDS=0
stage_start=0
stage_done() { # name
  echo "== time: $1: $((SECONDS - stage_start)) s (total $SECONDS s)"
  stage_start=$SECONDS
}

if [ "${NY_SKIP_INSTALL:-0}" != "1" ]; then
  bash scripts/install-deps.sh
fi
bash scripts/fetch-assets.sh
stage_done "set-up"

JOBS=$(nproc)
export ALSOFT_DRIVERS=null

# Optimised with line tables only: enough for sanitizer reports with file and line, and
# much cheaper to compile and link than full debug information.
configure() { # dir, cmake args...
  local dir=$1; shift
  cmake -S "$ROOT" -B "$ROOT/build/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "$@" >/dev/null
}
build() { # dir, cmake --build args...
  local dir=$1; shift
  cmake --build "$ROOT/build/$dir" -j "$JOBS" "$@"
}

status=0
run_suite() { # dir, extra ctest args...
  local dir=$1; shift
  echo "== tests: $dir"
  (cd "$ROOT/build/$dir" && ctest --output-on-failure -j "$JOBS" "$@") || status=1
}

# The plain optimised build: the engine always; its test run only on request
# (NY_PLAIN_TESTS=1), since every suite runs under the sanitizers below.
configure plain
if [ "${NY_PLAIN_TESTS:-0}" = "1" ]; then
  build plain
  stage_done "build plain"
  run_suite plain
  stage_done "tests plain"
else
  build plain --target nyengine bench_baseline bench_calls
  stage_done "build plain (engine)"
fi

configure asan -DNY_SANITIZE=address
build asan
stage_done "build asan"
# Leaks are reported; tests/lsan.supp lists the ones inside third-party libraries.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite asan
stage_done "tests asan"

configure tsan -DNY_SANITIZE=thread -DNY_TEST_SET=threads
build tsan
stage_done "build tsan"
# Races inside third-party libraries are listed in tests/tsan.supp.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$ROOT/tests/tsan.supp" run_suite tsan
stage_done "tests tsan"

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
stage_done "fuzz"

exit $status
