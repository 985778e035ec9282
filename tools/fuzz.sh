#!/usr/bin/env bash
# Builds every fuzz target with clang's libFuzzer and runs each for the given number of seconds
# (default 30), starting from the inputs kept in fuzz/corpus/<name>/. A finding stops the run
# with a non-zero status and leaves the crashing input in build-fuzz/findings/<name>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARVIK_FUZZ=ON -DTARVIK_BUILD_UI=OFF -DTARVIK_BENCHMARKS=OFF >/dev/null
targets=$(ninja -C "$build" -t targets all | sed -n 's/^\([a-z0-9_]*_fuzzer\): .*/\1/p' | grep -v '^cmake_' | sort -u)
[ -n "$targets" ] || { echo "no fuzz targets"; exit 0; }
cmake --build "$build" --target $targets

status=0
for target in $targets; do
    name="${target%_fuzzer}"
    work="$build/corpus/$name"
    findings="$build/findings/$name"
    mkdir -p "$work" "$findings"
    [ -d "fuzz/corpus/$name" ] && cp -n fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
    echo "fuzzing $name for ${seconds}s"
    if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$findings/" -print_final_stats=1 "$work" > "$build/$name.log" 2>&1; then
        echo "FINDING in $name: see $build/$name.log and $findings/"
        tail -30 "$build/$name.log"
        status=1
    else
        grep -E 'stat::number_of_executed_units' "$build/$name.log" || true
    fi
done
exit $status
