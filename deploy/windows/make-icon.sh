#!/bin/sh
# Draws deploy/windows/tarvik.ico, the program's and the project files' icon on Windows, from
# the shapes of deploy/tarvik.svg at 256 px (ImageMagick has no SVG reader here), in the sizes
# Explorer and the Start menu ask for.
set -eu
cd "$(dirname "$0")"
convert -size 256x256 xc:none \
  -fill '#1d3557' -stroke none -draw "roundrectangle 8,8 247,247 40,40" \
  -fill '#f1faee' -stroke '#e63946' -strokewidth 16 -draw "circle 128,136 128,56" \
  -stroke '#1d3557' -strokewidth 16 -draw "line 128,136 176,88" \
  -stroke none -fill '#1d3557' -draw "circle 128,136 128,122" \
  -fill '#e63946' -draw "roundrectangle 108,24 147,47 8,8" \
  -define icon:auto-resize=256,64,48,32,24,16 tarvik.ico
