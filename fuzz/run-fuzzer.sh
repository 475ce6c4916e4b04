#!/usr/bin/env bash
# Runs one fuzzer for a bounded time on a copy of its seed corpus; prints the executions.
set -u
fuzzer=$1
seeds=$2
seconds=$3
per_input=${4:-1}  # seconds one input may take
dict=${5:-}        # a dictionary of the format's words, if any
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus"
cp -r "$seeds/." "$work/corpus/"
mkdir -p "$work/found"
"$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout="$per_input" -rss_limit_mb=2048 \
          -artifact_prefix="$work/found/" -print_final_stats=1 ${dict:+-dict="$dict"} "$work/corpus" 2>"$work/log"
status=$?
grep -E 'stat::number_of_executed_units|ERROR|SUMMARY' "$work/log" | head -20
grep -E '^#[0-9]+: cov' "$work/log" | tail -n 1  # executions so far, in fork mode
if [ $status -ne 0 ]; then
  tail -40 "$work/log"
  for f in "$work"/found/*; do
    [ -f "$f" ] || continue
    echo "input $(basename "$f"):"
    od -c "$f" | head -20
  done
fi
exit $status
