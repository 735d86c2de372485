#!/usr/bin/env bash
# Installs what is needed, builds the engine and runs it in data/.
# Without a usable X display it runs under a virtual one (Xvfb) for a few seconds,
# saves a screenshot of the window to data/screenshot.png, clicks the demo's button and saves
# the frame after it to data/screenshot-click.png, and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

if [ "${NY_UNDER_XVFB:-0}" != "1" ]; then
  if [ "${NY_SKIP_INSTALL:-0}" != "1" ]; then
    bash scripts/install-deps.sh
  fi
  bash scripts/fetch-assets.sh
  cmake -S "$ROOT" -B "$ROOT/build/plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$ROOT/build/plain" -j "$(nproc)" --target nyengine

  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    cd "$ROOT/data"
    exec "$ROOT/build/plain/nyengine"
  fi
  # No display: run again under a virtual X server of its own (Xvfb).
  NY_UNDER_XVFB=1 exec bash scripts/with-display.sh bash "$ROOT/scripts/run.sh"
fi

# Under Xvfb: take a screenshot after a few seconds, then close the engine.
cd "$ROOT/data"
export ALSOFT_DRIVERS=null
"$ROOT/build/plain/nyengine" &
ENGINE_PID=$!
sleep "${NY_RUN_SECONDS:-5}"
SHOT="$ROOT/data/screenshot.png"
CLICKED="$ROOT/data/screenshot-click.png"
rm -f "$CLICKED"
if kill -0 "$ENGINE_PID" 2>/dev/null; then
  WIN=$(xdotool search --name 'BO.R.F.L.I.MU.D.' 2>/dev/null | tail -n 1 || true)
  # The engine's window alone when it is found, else the whole screen.
  import -window "${WIN:-root}" "$SHOT"
  echo "Screenshot of the running engine saved to $SHOT"
  # Click the demo panel's "Play sound" button (lua/panel.lua: window at 12,12, caption bar
  # 18 pixels, button at 40,32 inside, 140 x 22) and capture the GUI's answer.
  # A failure here must not leave the engine running: the engine is stopped below whatever
  # happens.
  GEOMETRY=$(xdotool getwindowgeometry --shell "$WIN" 2>/dev/null || true)
  X=$(sed -n 's/^X=//p' <<<"$GEOMETRY")
  Y=$(sed -n 's/^Y=//p' <<<"$GEOMETRY")
  if [ -n "$X" ] && [ -n "$Y" ] &&
     xdotool mousemove $((X + 12 + 40 + 70)) $((Y + 12 + 18 + 32 + 11)) && sleep 0.2 &&
     xdotool click 1 && sleep 0.5 && import -window "$WIN" "$CLICKED"; then
    echo "Screenshot after a click on the button saved to $CLICKED"
  else
    echo "Could not click the demo's button: no second screenshot" >&2
  fi
  # Ask the engine to close (SIGTERM ends it like a window close); stop it if it does not.
  kill -TERM "$ENGINE_PID" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$ENGINE_PID" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$ENGINE_PID" 2>/dev/null || true
fi
set +e
wait "$ENGINE_PID"
rc=$?
set -e
echo "nyengine exited with code $rc (log: $ROOT/data/logs/Debug.log)"
exit "$rc"
