#!/usr/bin/env bash
# Runs a command with an X server of its own (Xvfb), then stops the server.
# Fails when no server can be started: a test never runs without its display.
# WITH_DISPLAY_SCREEN sets the screen (WIDTHxHEIGHTxDEPTH, 1280x1024x24 by default).
set -u
screen=${WITH_DISPLAY_SCREEN:-1280x1024x24}
fd_file=$(mktemp)
# No output of the server (or of what it starts) may hold the test's output open.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fd_file" >/dev/null 2>&1 </dev/null &
xvfb_pid=$!
for _ in $(seq 1 200); do
  [ -s "$fd_file" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
display=$(head -n1 "$fd_file")
rm -f "$fd_file"
if [ -z "$display" ]; then
  echo "with-display: could not start Xvfb" >&2
  kill "$xvfb_pid" 2>/dev/null
  exit 1
fi
export DISPLAY=":$display"
"$@"
status=$?
# A SIGTERM that lands while the server is still initialising is lost, and the
# server would outlive the test: it gets a moment to stop, then SIGKILL.
kill "$xvfb_pid" 2>/dev/null
for _ in $(seq 1 40); do
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
if kill -KILL "$xvfb_pid" 2>/dev/null; then
  echo "with-display: the X server ignored SIGTERM and was killed" >&2
fi
wait "$xvfb_pid" 2>/dev/null
exit $status
