#!/usr/bin/env bash
# The library exports exactly the functions that the public header declares.
set -euo pipefail
lib=$1
header=$2
declared=$(sed -n 's/^OSG_API[^(]*[ *]\([A-Za-z_][A-Za-z0-9_]*\)(.*/\1/p' "$header" | sort -u)
exported=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TWDBRV]$/ {print $3}' | sort -u)
extra=$(comm -13 <(echo "$declared") <(echo "$exported"))
missing=$(comm -23 <(echo "$declared") <(echo "$exported"))
status=0
[ -n "$extra" ] && { echo "exported but not declared:"; echo "$extra"; status=1; }
[ -n "$missing" ] && { echo "declared but not exported:"; echo "$missing"; status=1; }
n=$(echo "$declared" | wc -l)
[ "$status" -eq 0 ] && echo "exported_symbols: the $n exports match the header"
exit $status
