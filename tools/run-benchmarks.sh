#!/usr/bin/env bash
# Runs every benchmark of a release build in one go, so that each figure and its baseline are
# measured under the same machine load, and the tarvik-cli stats vs awk comparison.
# Usage: tools/run-benchmarks.sh [BUILD_DIR]   (default build; configure it without TARVIK_SANITIZE)
set -euo pipefail
build="${1:-build}"
export QT_QPA_PLATFORM=offscreen
cmake --build "$build" >/dev/null
for bench in "$build"/bin/bench_*; do
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.5 2>/dev/null | grep -E '^(BM_|[A-Z][A-Za-z]+(/|\s))' || true
done

values="${TMPDIR:-/tmp}/tarvik_bench_values.txt"
[ -f "$values" ] || "$build"/bin/bench_statistics --benchmark_filter=ImportFile >/dev/null
echo "== tarvik-cli stats vs awk on a 10^6-line file (best of 5, seconds)"
best() { local b=999; for _ in 1 2 3 4 5; do local s e; s=$(date +%s.%N); "$@" >/dev/null; e=$(date +%s.%N); b=$(awk -v s="$s" -v e="$e" -v b="$b" 'BEGIN { d = e - s; printf "%.4f", (d < b) ? d : b }'); done; echo "$b"; }
awk_time=$(best awk '{s+=$1} END {print s/NR}' "$values")
cli_time=$(best "$build"/bin/tarvik-cli --locale en_US stats "$values")
echo "awk: $awk_time  tarvik-cli stats: $cli_time  ratio: $(awk -v a="$cli_time" -v b="$awk_time" 'BEGIN { printf "%.2f", a / b }')"
if [ -x benchmarks/startup.sh ] && [ -x "$build"/bin/bench_main_window ]; then
    echo "== start-up"
    benchmarks/startup.sh "$build"/bin/bench_main_window 9
fi
