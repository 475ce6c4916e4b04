#!/usr/bin/env bash
# Renders the committed PNG icons from the SVGs (needs rsvg-convert, librsvg2-bin).
# The 16-pixel icon has a drawing of its own on the pixel grid.
set -euo pipefail
cd "$(dirname "$0")"
for n in 16 32 48 64 128 256; do
  src=tirvelux.svg
  [ "$n" = 16 ] && src=tirvelux-16.svg
  rsvg-convert -w "$n" -h "$n" "$src" -o "tirvelux-$n.png"
done
