#!/usr/bin/env bash
# Cold start of the main window against a minimal Qt Widgets window: each program is started
# RUNS times (default 15), alternately so that both see the same machine load, offscreen;
# prints the medians and their ratio.
# Usage: benchmarks/startup.sh build/bin/bench_main_window [RUNS]
set -euo pipefail
probe=${1:?path of bench_main_window}
runs=${2:-15}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
minimal_times=()
main_times=()
for _ in $(seq "$runs"); do
  minimal_times+=("$("$probe" --startup minimal 2>/dev/null | awk '{ print $2 }')")
  main_times+=("$("$probe" --startup main 2>/dev/null | awk '{ print $2 }')")
done
minimal=$(printf '%s\n' "${minimal_times[@]}" | median)
main=$(printf '%s\n' "${main_times[@]}" | median)
echo "minimal Qt Widgets window: ${minimal} ms (median of ${runs})"
echo "Tarvik main window:        ${main} ms (median of ${runs})"
awk -v a="$main" -v b="$minimal" 'BEGIN { printf "ratio: %.2f\n", a / b }'
