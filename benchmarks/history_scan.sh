#!/usr/bin/env bash
# tarvik-cli history against reading the first 2000 bytes of every project file with find and
# head, on one folder in one run: 2000 project files of 100 values each, 200 of them also with
# four 640 x 480 pictures. Also the peak memory of the scan with and without the pictures.
# Usage: benchmarks/history_scan.sh build/bin/tarvik-cli [WORK_DIR]
set -euo pipefail
cli=$(realpath "${1:?path of tarvik-cli}")
work=${2:-$(mktemp -d)}
mkdir -p "$work"
folder="$work/projects"
if [ ! -f "$folder/.complete" ]; then
  rm -rf "$folder"
  mkdir -p "$folder" "$work/templates"
  python3 - "$work/templates" <<'PY'
import struct, sys, random
out = sys.argv[1]
random.seed(7)
for machine in range(20):
    with open(f"{out}/values{machine}.txt", "w") as f:
        for _ in range(100):
            f.write(f"{random.gauss(150 + 5 * machine, 6):.1f}\n")
w, h = 640, 480
row = bytes(range(256)) * 8
pixels = b"".join(row[y % 7 : y % 7 + w * 3] for y in range(h))
header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
header += struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(f"{out}/picture.bmp", "wb").write(header + pixels)
PY
  for machine in $(seq 0 19); do
    "$cli" project create "$work/templates/plain$machine.tPRJ" --values "$work/templates/values$machine.txt" \
      --machine-id "Press $machine" --kind TwoHand --mounted 600
    "$cli" project create "$work/templates/pictures$machine.tPRJ" --values "$work/templates/values$machine.txt" \
      --machine-id "Press $machine" --kind TwoHand --mounted 600 \
      --picture 1="$work/templates/picture.bmp" --picture 2="$work/templates/picture.bmp" \
      --picture 3="$work/templates/picture.bmp" --picture 4="$work/templates/picture.bmp"
  done
  for i in $(seq 0 1999); do
    year=$((2000 + i / 100))
    mkdir -p "$folder/$year"
    kind=plain
    [ $((i % 10)) -eq 0 ] && kind=pictures
    cp "$work/templates/$kind$((i % 20)).tPRJ" "$folder/$year/test$i.tPRJ"
  done
  touch "$folder/.complete"
fi
echo "folder: $(find "$folder" -name '*.tPRJ' | wc -l) project files, $(du -sh "$folder" | cut -f1)"

hyperfine --warmup 3 --runs 15 --style basic \
  "find '$folder' -name '*.tPRJ' -exec head -c 2000 {} + > /dev/null" \
  "'$cli' history '$folder' > /dev/null"

# Memory: the same machines without any pictures, then with them.
plain="$work/plain"
rm -rf "$plain" && mkdir -p "$plain"
for i in $(seq 0 1999); do cp "$work/templates/plain$((i % 20)).tPRJ" "$plain/test$i.tPRJ"; done
rss() { /usr/bin/time -f %M "$cli" history "$1" 2>&1 > /dev/null | tail -1; }
echo "peak memory without pictures: $(rss "$plain") KiB"
echo "peak memory with 800 pictures: $(rss "$folder") KiB"
