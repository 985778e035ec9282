#!/usr/bin/env bash
# tarvik-cli as whole processes, each against a baseline measured in the same hyperfine run:
#   calc                               vs awk 'BEGIN{}'            (start-up alone)
#   stats on 10^6 values               vs awk summing the same file
#   report of 1000 values, 4 pictures  vs cp of the same PDF
# Prints the median and the minimum of each and the ratios of both (the minimums vary less
# on a busy machine).
# Usage: benchmarks/cli-startup.sh PATH/TO/tarvik-cli [RUNS]   (needs hyperfine: apt install hyperfine)
set -euo pipefail
cli=$(readlink -f "${1:?path of tarvik-cli}")
runs=${2:-100}
command -v hyperfine >/dev/null || { echo "hyperfine is missing (apt install hyperfine)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN { srand(7); for (i = 0; i < 1000000; i++) printf "%.2f\n", 150 + 100 * rand() }' > "$work/values.txt"
awk 'BEGIN { srand(8); for (i = 0; i < 1000; i++) printf "%.2f\n", 150 + 100 * rand() }' > "$work/report_values.txt"
pictures=()
for slot in 1 2 3 4; do
  # 800 x 600 pictures, 24-bit BMP as a camera tool would save them.
  python3 - "$work/picture$slot.bmp" "$slot" <<'PY'
import struct, sys
w, h, s = 800, 600, int(sys.argv[2])
pixels = bytes((x * s + y) % 256 for y in range(h) for x in range(w) for _ in range(3))
header = struct.pack("<2sIHHIIiiHHIIiiII", b"BM", 54 + len(pixels), 0, 0, 54, 40, w, h, 1, 24, 0, len(pixels), 0, 0, 0, 0)
open(sys.argv[1], "wb").write(header + pixels)
PY
  pictures+=(--picture "$slot=$work/picture$slot.bmp")
done
"$cli" --locale en_US project create "$work/report.tPRJ" --values "$work/report_values.txt" "${pictures[@]}" >/dev/null
"$cli" --locale en_US report "$work/report.tPRJ" "$work/report.pdf" >/dev/null

hyperfine -N --warmup 10 --runs "$runs" --export-json "$work/calc.json" \
  "awk 'BEGIN{}'" "$cli --locale en_US calc VLC --t-ms 200 --d 14" >/dev/null
hyperfine -N --warmup 2 --runs 15 --export-json "$work/stats.json" \
  "awk '{ s += \$1 } END { print s / NR }' $work/values.txt" "$cli --locale en_US stats $work/values.txt" >/dev/null
hyperfine -N --warmup 3 --runs 30 --export-json "$work/report.json" \
  "cp $work/report.pdf $work/copy.pdf" "$cli --locale en_US report $work/report.tPRJ $work/out.pdf" >/dev/null

for what in calc stats report; do
  python3 - "$work/$what.json" "$what" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
base, cli = results
ms = lambda r, k: r[k] * 1000
print(f"{sys.argv[2]}: tarvik-cli median {ms(cli, 'median'):.2f} ms (min {ms(cli, 'min'):.2f}), "
      f"baseline median {ms(base, 'median'):.2f} ms (min {ms(base, 'min'):.2f}), "
      f"ratio of medians {cli['median'] / base['median']:.2f}, of minimums {cli['min'] / base['min']:.2f}")
PY
done
