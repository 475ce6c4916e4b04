#!/usr/bin/env bash
# Peak memory of decoding one picture (2048 x 2048, RGB) in each format the
# library reads, through get_img_size, against the same picture as a plain
# 24-bit BMP (the baseline, measured in the same run: the file read whole and
# its pixels), and a 35-byte GIF that declares an 8192 x 8192 image. Prints
# the ratios, and the bytes per pixel of each.
# Usage: bench/image_memory.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build-bench}" && pwd)
probe=$build/bench/image_probe
[ -x "$probe" ] || { echo "image_memory: $probe is not built" >&2; exit 1; }
command -v convert >/dev/null || { echo "image_memory: ImageMagick's convert is missing" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
convert -size 2048x2048 plasma:fractal -seed 7 -depth 8 -type TrueColor picture.png
convert picture.png -type TrueColor bmp3:baseline.bmp
convert picture.png -interlace PNG interlaced.png
convert picture.png -quality 85 -sampling-factor 2x2 baseline.jpg
convert picture.png -quality 95 -sampling-factor 1x1 -interlace JPEG progressive.jpg
convert picture.png -colors 256 palette.gif
printf 'GIF89a\0\040\0\040\200\0\0\377\0\0\0\0\377,\0\0\0\0\0\040\0\040\0\002\002\104\001\0;' > crafted.gif
read -r base w h d < <("$probe" baseline.bmp)
[ "$base" -gt 0 ] || { echo "image_memory: the baseline did not load" >&2; exit 1; }
printf '%-16s %12s %8s %10s\n' file "peak bytes" "/pixel" "/baseline"
for f in baseline.bmp picture.png interlaced.png baseline.jpg progressive.jpg palette.gif crafted.gif; do
  read -r peak w h d < <("$probe" "$f")
  awk -v f="$f" -v p="$peak" -v b="$base" -v n=$((2048 * 2048)) \
    'BEGIN { printf "%-16s %12d %8.2f %10.3f\n", f, p, p / n, p / b }'
done
