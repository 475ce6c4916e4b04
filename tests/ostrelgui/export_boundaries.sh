#!/usr/bin/env bash
# Every export catches at its boundary: each definition in the library's
# sources is a function-try-block ("OSG_API ... (...) try {"), so that no C++
# exception can leave the library, and every export of the header has such a
# definition. Prints each one that has not.
# Usage: export_boundaries.sh <library source dir> <public header>
set -euo pipefail
src=${1:?library source dir}
header=${2:?public header}
files=$(find "$src" -name '*.cpp' | sort)
[ -n "$files" ] || { echo "no sources under $src" >&2; exit 2; }
# shellcheck disable=SC2086
guarded=$(awk '
  /^OSG_API / { sig = ""; where = FILENAME ":" FNR; open = 1 }
  open {
    sig = sig " " $0
    if (index(sig, "{") || index(sig, ";")) {
      open = 0
      # A declaration (";" before any "{") defines nothing.
      semi = index(sig, ";"); brace = index(sig, "{")
      if (!brace || (semi && semi < brace)) next
      name = sig; sub(/\(.*/, "", name); sub(/.*[ *:]/, "", name)
      if (sig ~ /\)[ \t]*try[ \t]*\{/) print name
      else print "no function-try-block: " where ": " name > "/dev/stderr"
    }
  }
' $files | sort -u)
declared=$(sed -n 's/^OSG_API[^(]*[ *]\([A-Za-z_][A-Za-z0-9_]*\)(.*/\1/p' "$header" | sort -u)
missing=$(comm -23 <(echo "$declared") <(echo "$guarded"))
if [ -n "$missing" ]; then
  echo "exports without a guarded definition:"
  echo "$missing"
  exit 1
fi
echo "export_boundaries: the $(echo "$declared" | wc -l) exports catch at their boundary"
