#!/usr/bin/env bash
# Writes the linker version script of the library: the header's exports are
# global, everything else (our helpers, inline FLTK type information) is local.
set -euo pipefail
header=$1
out=$2
{
  echo "{"
  echo "  global:"
  sed -n 's/^OSG_API[^(]*[ *]\([A-Za-z_][A-Za-z0-9_]*\)(.*/    \1;/p' "$header" | sort -u
  echo "  local: *;"
  echo "};"
} > "$out.tmp"
mv "$out.tmp" "$out"
