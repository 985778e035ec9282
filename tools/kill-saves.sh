#!/usr/bin/env bash
# Kills saves at random moments and checks what is left: after every SIGKILL the target must
# be whole, either the file that was there before or the complete new one, and it must read
# back (tarvik-cli project show; qpdf --check for a report). Prints how many temporary files
# the killed saves left behind, and their names.
#
#   tools/kill-saves.sh [-n RUNS] [-c PATH/TO/tarvik-cli]
#
# RUNS (default 100) kills of a project save and as many of a report save. Exit status 1
# when any target was found damaged.
set -u
runs=100
cli=""
while getopts "n:c:h" option; do
    case "$option" in
        n) runs="$OPTARG" ;;
        c) cli="$OPTARG" ;;
        *) sed -n '2,10p' "$0"; exit 2 ;;
    esac
done
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ -z "$cli" ]; then
    for candidate in "$root/build/bin/tarvik-cli" "$root/build-test/bin/tarvik-cli"; do
        [ -x "$candidate" ] && cli="$candidate" && break
    done
fi
[ -x "$cli" ] || { echo "kill-saves: no tarvik-cli (build it, or pass -c)"; exit 2; }
cli="$(cd "$(dirname "$cli")" && pwd)/$(basename "$cli")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2

# Two large projects that differ in every value, so a mix of both is caught.
seq 1 200000 | sed 's/$/.25/' > old-values.txt
seq 1 200000 | sed 's/$/.75/' > new-values.txt
"$cli" --locale en_US project create old.tPRJ --values old-values.txt --machine-id old || exit 2
# The saves below give the same time of measurement, so a finished save is byte for byte new.tPRJ.
at=2026-12-15T13:04:26Z
"$cli" --locale en_US project create new.tPRJ --values new-values.txt --machine-id new --measured-at $at || exit 2
# The report of a smaller series: its layout, not the disk, takes most of a report's time.
head -n 20000 new-values.txt > report-values.txt
"$cli" --locale en_US project create report.tPRJ --values report-values.txt || exit 2
"$cli" --locale en_US report report.tPRJ old.pdf --company old || exit 2
has_qpdf=0
command -v qpdf > /dev/null && has_qpdf=1

mkdir target
invalid=0
left_names=()

# Milliseconds one run of the command takes, to spread the kills over it.
duration_ms() {
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000 + 1))
}

# kill_runs KIND TARGET OLD COMMAND...: RUNS saves of TARGET, each killed at a random moment.
kill_runs() {
    local kind="$1" target="$2" old="$3"
    shift 3
    rm -f target/* target/.[!.]*
    cp "$old" "$target"
    local span
    span=$(duration_ms "$@")
    local kills=0 finished=0 run
    for ((run = 1; run <= runs; run++)); do
        cp "$old" "$target"
        "$@" > /dev/null 2>&1 &
        local pid=$!
        local delay=$((RANDOM % (span + span / 5 + 1)))
        sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
        if kill -KILL "$pid" 2>/dev/null; then
            kills=$((kills + 1))
        else
            finished=$((finished + 1))
        fi
        wait "$pid" 2>/dev/null
        check_"$kind" "$target" "$old" "$run"
        local name
        for name in $(ls -A target | grep -v -x "$(basename "$target")"); do
            left_names+=("$kind run $run: $name")
            rm -f "target/$name"
        done
    done
    echo "$kind: $runs runs, $kills killed while saving, $finished finished first (one save takes about ${span} ms)"
}

check_project() {
    local target="$1" old="$2" run="$3"
    if cmp -s "$target" "$old"; then return; fi
    if cmp -s "$target" new.tPRJ && "$cli" --locale en_US project show "$target" > /dev/null 2>&1; then return; fi
    echo "INVALID project after run $run: $(stat -c %s "$target") bytes"
    invalid=$((invalid + 1))
}

check_report() {
    local target="$1" old="$2" run="$3"
    if cmp -s "$target" "$old"; then return; fi
    # The new report is dated to the minute, so it is checked for being a whole PDF.
    if [ "$has_qpdf" = 1 ] && qpdf --check "$target" > /dev/null 2>&1; then return; fi
    if [ "$has_qpdf" = 0 ] && tail -c 7 "$target" | grep -q '%%EOF'; then return; fi
    echo "INVALID report after run $run: $(stat -c %s "$target") bytes"
    invalid=$((invalid + 1))
}

kill_runs project target/saved.tPRJ old.tPRJ \
    "$cli" --locale en_US project create target/saved.tPRJ --values new-values.txt --machine-id new --measured-at $at
kill_runs report target/saved.pdf old.pdf "$cli" --locale en_US report report.tPRJ target/saved.pdf --company new

echo "invalid targets: $invalid"
echo "temporary files left: ${#left_names[@]}"
for name in "${left_names[@]}"; do
    echo "  $name"
done
[ "$invalid" = 0 ]
