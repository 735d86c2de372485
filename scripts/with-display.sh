#!/usr/bin/env bash
# Runs a command under an X server of its own: a virtual one (Xvfb, 1024x768x24) that picks a
# free display number itself (-displayfd), so that test processes running side by side never
# share a display and never use a server someone else started. The command's exit code is
# returned; the server goes with it.
#
#   scripts/with-display.sh build/plain/tests/test_renderer --gtest_filter='Camera*'
set -u

tmp=$(mktemp -d "${TMPDIR:-/tmp}/ny-display.XXXXXX")
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

fail() {
  echo "with-display: $1" >&2
  [ -s "$tmp/server.log" ] && sed 's/^/  Xvfb: /' "$tmp/server.log" >&2
  exit 1
}

command -v Xvfb >/dev/null 2>&1 || fail "Xvfb is not installed"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/display" \
  >"$tmp/server.log" 2>&1 &
server_pid=$!

# The server writes its display number once it listens on it.
number=""
for _ in $(seq 200); do
  number=$(head -n 1 "$tmp/display" 2>/dev/null)
  [ -n "$number" ] && break
  kill -0 "$server_pid" 2>/dev/null || fail "Xvfb ended before it listened"
  sleep 0.05
done
[ -n "$number" ] || fail "Xvfb gave no display number"

# Make sure the server behind that number is the one started here: it must hold the
# display's sockets (the abstract one that clients try first, and the file one).
sockets_of_server() {
  local fd
  for fd in /proc/"$server_pid"/fd/*; do
    readlink "$fd" 2>/dev/null
  done | sed -n 's/^socket:\[\([0-9]*\)\]$/\1/p'
}
owned=$(sockets_of_server)
for name in "@/tmp/.X11-unix/X$number" "/tmp/.X11-unix/X$number"; do
  inode=$(awk -v n="$name" '$8 == n && $4 == "00010000" { print $7; exit }' /proc/net/unix)
  if [ -z "$inode" ] || ! grep -qx "$inode" <<<"$owned"; then
    fail "display :$number is not served by the Xvfb started here (socket $name)"
  fi
done

export DISPLAY=":$number"
"$@"
status=$?
exit $status
