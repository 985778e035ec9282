#!/bin/sh
# Draws deploy/logo.jpg, the plain banner the program ships (ImageMagick, Liberation fonts):
# the program's name on the instrument's colours. A company replaces the file with its own.
set -eu
cd "$(dirname "$0")"
fonts=/usr/share/fonts/truetype/liberation
convert -size 1428x172 xc:'#263238' \
  -fill '#cfe8d0' -stroke '#102027' -strokewidth 3 -draw "roundrectangle 24,22 224,118 10,10" \
  -fill none -stroke '#1b5e20' -strokewidth 5 \
  -draw "polyline 34,92 64,92 80,44 96,104 112,64 128,84 144,84 160,56 176,92 214,92" \
  -stroke '#102027' -strokewidth 3 -fill '#ffca28' -draw "circle 74,146 74,132" \
  -fill '#e53935' -draw "circle 124,146 124,132" -fill '#43a047' -draw "circle 174,146 174,132" \
  -stroke none -fill '#cfe8d0' -font $fonts/LiberationSans-Bold.ttf -pointsize 84 -draw "text 268,104 'Tarvik'" \
  -fill '#90a4ae' -font $fonts/LiberationSans-Regular.ttf -pointsize 34 \
  -draw "text 272,148 'Stopping time measurement and safety distances'" \
  -quality 90 logo.jpg
