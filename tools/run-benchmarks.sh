#!/usr/bin/env bash
# Runs every benchmark of a build without sanitizers in one go, so that each figure and its
# baseline are measured under the same machine load, then prints one table of figures,
# baselines and ratios (wall-clock time). docs/PERFORMANCE.md holds such a table.
# Usage: tools/run-benchmarks.sh [BUILD_DIR]   (default build; configure it without TARVIK_SANITIZE)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
export QT_QPA_PLATFORM=offscreen
cmake --build "$build" >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

for bench in "$build"/bin/bench_*; do
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.5 2>/dev/null | grep -E '^[A-Za-z_]+[A-Za-z0-9_/]*\s+[0-9.]+ (ns|us|ms|s)\s' \
        | tee -a "$out/results.txt" || true
done

# Whole-program comparisons, as "name seconds" lines in the same results.
values="${TMPDIR:-/tmp}/tarvik_bench_values.txt"
[ -f "$values" ] || "$build"/bin/bench_statistics --benchmark_filter=ImportFile >/dev/null
best() { local b=999; for _ in 1 2 3 4 5; do local s e; s=$(date +%s.%N); "$@" >/dev/null; e=$(date +%s.%N); b=$(awk -v s="$s" -v e="$e" -v b="$b" 'BEGIN { d = e - s; printf "%.4f", (d < b) ? d : b }'); done; echo "$b"; }
echo "== tarvik-cli stats vs awk on a 10^6-line file (best of 5)"
echo "awk_mean $(best awk '{s+=$1} END {print s/NR}' "$values") s" | tee -a "$out/results.txt"
echo "cli_stats $(best "$build"/bin/tarvik-cli --locale en_US stats "$values") s" | tee -a "$out/results.txt"
if [ -x "$build"/bin/startup_main_window ]; then
    echo "== start-up to the first painted window, medians of 21 cold starts"
    benchmarks/startup.sh "$build"/bin 21 | tee "$out/startup.txt"
    awk '/^to the window/ { print "startup_minimal", $4, "ms"; print "startup_main", $6, "ms" }' \
        "$out/startup.txt" >> "$out/results.txt"
fi

# figure | baseline | what is compared
pairs=(
  "BM_Statistics|BM_BaselinePlainStatistics|statistics of 10^6 stopping times vs a plain mean/deviation loop"
  "BM_ImportFile|BM_BaselineStrtodMean|reading a 10^6-line values file vs strtod per line"
  "cli_stats|awk_mean|tarvik-cli stats vs awk mean on the same file"
  "BM_WindowImport|BM_CliStats|Import Values of 10^6 values in the main window vs the same parse and statistics alone"
  "BM_WindowScan|BM_ScanAlone|the machine history window reading 10^4 project files vs the scan alone"
  "MainWindowShow|MinimalWindowShow|the main window made and shown vs a minimal Qt window, in one process"
  "startup_main|startup_minimal|cold start to the first painted window vs a minimal Qt Widgets program"
  "RefreshAfterNewValue/10000|RefreshAfterNewValue/10|list and indicators refreshed with 10^4 values vs 10 values"
  "AppendOneByOneInsertingModel/1000000|AppendOneByOneCopyingModel/1000000|the values list's model while 10^6 values arrive one by one vs the earlier copying model"
  "BM_SendCommand_TtyBackendOverPty/real_time|BM_Baseline_PtyRoundTrip/real_time|one command exchange over a pty vs a bare pty round trip"
  "BM_WriteProjectFile|BM_WriteBaselineFwrite|writing a project file of 10^5 values and 4 pictures vs fwrite of its bytes"
  "BM_WriteProjectFile|BM_WriteBaselineFsyncRename|the same vs fwrite, fsync and rename of its bytes"
  "BM_ReadProjectFile|BM_ReadBaselineFread|reading that project file vs fread of its bytes"
  "BM_WriteTestReport/real_time|BM_CopyFileOfSameSize/real_time|a 1000-value report with 4 pictures vs copying a file of its size"
  "BM_LayOutTestReport/real_time|BM_WriteSameBytes/real_time|laying out that report in memory vs writing its bytes"
)
echo
echo "| what | figure | baseline | ratio |"
echo "|---|---|---|---|"
for pair in "${pairs[@]}"; do
    IFS='|' read -r figure baseline what <<<"$pair"
    awk -v f="$figure" -v b="$baseline" -v what="$what" '
        function ms(value, unit) { return unit == "ns" ? value / 1e6 : unit == "us" ? value / 1e3 : unit == "s" ? value * 1e3 : value }
        $1 == f { fv = ms($2, $3) } $1 == b { bv = ms($2, $3) }
        END { if (fv == "" || bv == "") exit
              printf "| %s | %.4g ms | %.4g ms | %.2f |\n", what, fv, bv, fv / bv }' "$out/results.txt"
done
