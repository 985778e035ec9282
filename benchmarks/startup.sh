#!/usr/bin/env bash
# Cold start of the main window against a minimal Qt Widgets program, offscreen. Each program is
# started RUNS times (default 21) by startup_launcher, alternately, so both see the same
# machine load. Prints the medians of
#   to the window:  from just before the fork to the first painted window (library loading
#                   included);
#   whole process:  from just before the fork to the end of the process (its exit included);
# and the ratios of the main window to the minimal program.
# Usage: benchmarks/startup.sh BUILD/bin [RUNS]
#   (BUILD/bin holds startup_main_window, startup_minimal_window and startup_launcher)
set -euo pipefail
bin=${1:?folder of startup_main_window, startup_minimal_window and startup_launcher}
runs=${2:-21}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for _ in $(seq "$runs"); do
  "$bin/startup_launcher" "$bin/startup_minimal_window" >>"$work/minimal"
  "$bin/startup_launcher" "$bin/startup_main_window" >>"$work/main"
done
printf '%-15s %12s %12s %8s\n' "median of $runs" "minimal" "main window" "ratio"
for column in 1 2; do
  label=$([ "$column" = 1 ] && echo "to the window" || echo "whole process")
  a=$(cut -d' ' -f"$column" "$work/minimal" | median)
  b=$(cut -d' ' -f"$column" "$work/main" | median)
  awk -v l="$label" -v a="$a" -v b="$b" 'BEGIN { printf "%-15s %9.2f ms %9.2f ms %8.2f\n", l, a, b, b / a }'
done
