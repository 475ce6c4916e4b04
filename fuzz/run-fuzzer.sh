#!/usr/bin/env bash
# Runs one fuzzer for a bounded time on a copy of its seed corpus; prints the executions.
set -u
fuzzer=$1
seeds=$2
seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$seeds/." "$work/"
"$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=1 -rss_limit_mb=2048 \
          -print_final_stats=1 "$work" 2>"$work.log"
status=$?
grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|Timeout|timeout' "$work.log" | head -20
[ $status -ne 0 ] && tail -60 "$work.log"
rm -f "$work.log"
exit $status
