#!/usr/bin/env bash
# Cold start of the main window against a minimal Qt Widgets program, offscreen. Each program is
# started RUNS times (default 21), alternately, so both see the same machine load. For each it
# prints the medians of
#   to the window: from just before exec to the first painted window (library loading included);
#   in main:       from entering main to the first painted window;
#   whole process: from just before exec until the process has ended (its exit included);
# and the ratios of main window to minimal program.
# Usage: benchmarks/startup.sh BUILD/bin [RUNS]   (bench_main_window and bench_minimal_window)
set -euo pipefail
bin=${1:?folder of bench_main_window and bench_minimal_window}
runs=${2:-21}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
declare -A shown inmain whole
probe() { # name command...
  local name=$1 start end line
  shift
  start=${EPOCHREALTIME/./}
  line=$("$@" 2>/dev/null | tail -n 1)
  end=${EPOCHREALTIME/./}
  # line: "<name> <ms in main> ms <wall-clock µs when painted>"
  shown[$name]+="$(awk -v s="$start" -v p="${line##* }" 'BEGIN { print (p - s) / 1000 }') "
  inmain[$name]+="$(awk '{ print $2 }' <<<"$line") "
  whole[$name]+="$(awk -v s="$start" -v e="$end" 'BEGIN { print (e - s) / 1000 }') "
}
for _ in $(seq "$runs"); do
  probe minimal "$bin/bench_minimal_window"
  probe main "$bin/bench_main_window" --startup main
done
printf '%-15s %12s %12s %8s\n' "median of $runs" "minimal" "main window" "ratio"
for what in "to the window:shown" "in main:inmain" "whole process:whole"; do
  label=${what%%:*}
  declare -n series=${what##*:}
  a=$(tr ' ' '\n' <<<"${series[minimal]}" | grep . | median)
  b=$(tr ' ' '\n' <<<"${series[main]}" | grep . | median)
  awk -v l="$label" -v a="$a" -v b="$b" 'BEGIN { printf "%-15s %9.2f ms %9.2f ms %8.2f\n", l, a, b, b / a }'
  unset -n series
done
