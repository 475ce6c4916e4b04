#!/usr/bin/env bash
# Runs every benchmark binary of a build folder, then the scripted ones; each prints its ratios.
set -u
build=${1:-build-bench}
status=0
for b in "$build"/bench/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a "$b" || status=1
  else
    "$b" || status=1
  fi
done
for s in bench/*.sh; do
  [ -x "$s" ] || continue
  echo "== $(basename "$s")"
  "$s" "$build" || status=1
done
exit $status
