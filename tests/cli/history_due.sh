#!/usr/bin/env bash
# tarvik-cli history --due: one tab-separated line per machine position that is overdue or due
# within the days asked, most due first; exit status 1 when any is overdue; the interval and the
# days as options; wrong values are usage errors. Also the due columns of --csv and the JSON.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
total=0

fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}

# run NAME EXPECTED_STATUS COMMAND...: leaves the output in $out.
run() {
    local name="$1" status="$2"
    shift 2
    total=$((total + 1))
    out=$("$@" 2>"$work/stderr")
    local rc=$?
    [ "$rc" = "$status" ] || fail "$name: status $rc (want $status), stderr: $(cat "$work/stderr")"
}

same() {
    total=$((total + 1))
    [ "$2" = "$3" ] || fail "$1: got [$2], want [$3]"
}

# A project of machine $2 measured on day $3 (YYYY-MM-DD, at noon UTC).
project() {
    "$cli" project create "$work/p/$1.tPRJ" --values "$work/v.txt" --machine-id "$2" \
        --measured-at "${3}T12:00:00Z" || fail "create $1"
}

ago() { date -u -d "$(date +%F) $1" +%F; }

mkdir -p "$work/p/old"
printf '100\n110\n120\n' > "$work/v.txt"
project overdue "Press 1" 2020-03-10           # due 2021-03-10
project soon "Saw 2" "$(ago '-12 months +10 days')"
project fine "Lathe 3" "$(ago '-100 days')"
project old/retested "Robot 4" "$(ago '-500 days')"
project retested "Robot 4" "$(ago '-10 days')" # the latest test counts

run "due list" 1 "$cli" history "$work/p" --due
same "two lines, most due first" "$(cut -f1,3 <<<"$out" | tr '\t\n' ':;')" "overdue:Press 1;due-soon:Saw 2;"
same "the format" "$(head -n1 <<<"$out")" \
    "$(printf 'overdue\t2021-03-10\tPress 1\t\t2020-03-10\t%s' "$work/p/overdue.tPRJ")"
same "the due-soon line's next due date" "$(sed -n 2p <<<"$out" | cut -f2)" "$(ago '+10 days')"

run "within 0 days: only the overdue" 1 "$cli" history "$work/p" --due --within 0
same "within 0" "$(cut -f3 <<<"$out")" "Press 1"
run "nothing overdue: status 0" 0 "$cli" history "$work/p" --due --machine "saw 2"
same "one machine" "$(cut -f1,3 <<<"$out")" "$(printf 'due-soon\tSaw 2')"
run "a longer interval" 0 "$cli" history "$work/p" --due --interval-months 120
same "none due in ten years" "$out" ""
run "interval 0: every test is due on its own day" 1 "$cli" history "$work/p" --due --interval-months 0
same "interval 0" "$(cut -f1 <<<"$out" | sort | uniq -c | tr -s ' ')" " 4 overdue"

for bad in "--within -1" "--within x" "--within 3651" "--interval-months 1201" "--interval-months 1.5" "--csv --due"; do
    # shellcheck disable=SC2086
    run "usage: $bad" 2 "$cli" history "$work/p" --due $bad
done

run "csv" 0 "$cli" history "$work/p" --csv
same "csv header ends with the new columns" "$(head -n1 <<<"$out" | tr -d '\r')" \
    "machine_id,measured_at,date_source,count,mean_ms,max_ms,mean_plus_3sigma_ms,test_time_ms,kind,standard,safety_distance_mm,mounted_distance_mm,verdict,file,position,reason,last_test,next_due,due_state"
same "csv row" "$(grep '^Press 1,' <<<"$out" | tr -d '\r' | cut -d, -f15-)" ",,2020-03-10,2021-03-10,overdue"
run "json" 0 "$cli" history "$work/p" --machine "Press 1"
total=$((total + 1))
grep -q '"positions":\[{"position":"","trend":{[^}]*},"last_test":"2020-03-10","next_due":"2021-03-10","due_state":"overdue"}\],"due_state":"overdue"' <<<"$out" \
    || fail "json positions: $out"

echo "$((total - failures)) of $total checks passed"
[ "$failures" = 0 ]
