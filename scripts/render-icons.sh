#!/usr/bin/env bash
# Renders the committed PNG icons from their SVG sources (needs rsvg-convert from librsvg2-bin).
# The 16-pixel icon has its own drawing on the pixel grid; every other size scales the main one.
set -euo pipefail
icons=$(cd "$(dirname "$0")/../data/icons" && pwd)
for size in 16 32 48 64 128 256; do
  source_svg=$icons/astar-graph.svg
  [ "$size" -eq 16 ] && source_svg=$icons/astar-graph-16.svg
  mkdir -p "$icons/hicolor/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" "$source_svg" -o "$icons/hicolor/${size}x${size}/astar-graph.png"
done
