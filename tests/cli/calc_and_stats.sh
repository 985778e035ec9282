#!/usr/bin/env bash
# tarvik-cli calc, reflective and stats as a script sees them: output, JSON and exit codes.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
total=0

# expect NAME EXPECTED_STATUS EXPECTED_STDOUT COMMAND...
expect() {
    local name="$1" status="$2" want="$3"
    shift 3
    total=$((total + 1))
    local got rc
    got=$("$@" 2>"$work/stderr")
    rc=$?
    if [ "$rc" != "$status" ] || { [ -n "$want" ] && [ "$got" != "$want" ]; }; then
        echo "FAIL $name: status $rc (want $status), output '$got' (want '$want'), stderr: $(cat "$work/stderr")"
        failures=$((failures + 1))
    fi
}

expect "VLC 300 ms d 30" 0 608 "$cli" --locale en_US calc VLC --t-ms 300 --d 30
expect "VLC default d" 0 200 "$cli" --locale en_US calc VLC --t-ms 100
expect "non-industrial" 0 675 "$cli" --locale en_US calc VLC --t-ms 300 --non-industrial
expect "scanner default height" 0 1340 "$cli" --locale en_US calc Scanner --t-ms 100
expect "HLC height, term floored at 850" 0 1010 "$cli" --locale en_US calc HLC --t-ms 100 --h 1000
expect "mat step" 0 1160 "$cli" --locale en_US calc Mat --t-ms 100 --h 500
expect "door C" 0 280 "$cli" --locale en_US calc Door --t-ms 100 --c 120
expect "German decimal comma, rounded up" 0 1501 "$cli" --locale de_DE calc EStop --t-ms 938,0
# A minimum distance is printed in whole mm rounded up; exact whole numbers stay; JSON keeps every digit.
expect "rounded up to whole mm" 0 467 "$cli" --locale en_US calc VLC --t-ms 233.08
expect "exact whole number stays" 0 466 "$cli" --locale en_US calc VLC --t-ms 233
expect "JSON keeps full precision" 0 '{"kind":"VLC","standard":"iso","safety_distance_mm":466.16,"safety_distance_in":18.352755905511813}' \
    "$cli" --locale en_US calc VLC --t-ms 233.08 --json
# The intrusion term 8 (d - 14) is never below 0; a resolution must be above 0.
expect "d 14" 0 450 "$cli" --locale en_US calc VLC --t-ms 225 --d 14
expect "d 10 as d 14" 0 450 "$cli" --locale en_US calc VLC --t-ms 225 --d 10
expect "d 4 as d 14" 0 450 "$cli" --locale en_US calc VLC --t-ms 225 --d 4
expect "d 0 refused" 1 "" "$cli" --locale en_US calc VLC --t-ms 225 --d 0
expect "d -5 under ANSI refused as bad input" 1 "" "$cli" --locale en_US calc VLC --t-ms 225 --d -5 --standard ansi
expect "stop time 0 refused" 1 "" "$cli" calc EStop --t-ms 0
expect "stop time above the instrument's count refused" 1 "" "$cli" calc EStop --t-ms 13421.773
expect "mat step height 5000 refused" 1 "" "$cli" calc Mat --t-ms 100 --h 5000
expect "door C -100 refused" 1 "" "$cli" calc Door --t-ms 100 --c -100
expect "reflective D 0 refused" 1 "" "$cli" reflective --D 0
expect "help" 0 "" "$cli" --help
expect "command help" 0 "" "$cli" calc --help
expect "reflective above 15 m" 0 655 "$cli" reflective --D 15001

# ANSI B11.19: Ds = 63 in/s * (T + Tr + Tbm) + Dpf, in inches with --inch.
expect "ANSI HLC, Tr and Tbm" 0 56.9 "$cli" --locale en_US calc HLC --t-ms 100 --standard ansi --tr-ms 10 --tbm-ms 30 --inch
expect "ANSI two-hand, OSHA 63 in/s * T" 0 15.8 "$cli" --locale en_US calc TwoHand --t-ms 250 --standard ansi --inch
expect "ANSI two-hand in mm" 0 401 "$cli" --locale en_US calc TwoHand --t-ms 250 --standard ansi
expect "ANSI no brake monitor: 20 % of T" 0 6.1 "$cli" --locale en_US calc EStop --t-ms 80 --standard ansi --no-brake-monitor --inch
expect "ANSI door C in inches" 0 16.3 "$cli" --locale en_US calc Door --t-ms 100 --standard ansi --c 254 --inch
expect "ISO in inches" 0 7.9 "$cli" --locale en_US calc VLC --t-ms 100 --inch
expect "brake monitor both ways" 2 "" "$cli" calc VLC --t-ms 100 --tbm-ms 3 --no-brake-monitor
expect "unknown standard" 2 "" "$cli" calc VLC --t-ms 100 --standard us
expect "negative response time" 1 "" "$cli" calc VLC --t-ms 100 --standard ansi --tr-ms -1
expect "ANSI curtain without a resolution" 1 "" "$cli" calc VLC --t-ms 100 --standard ansi --d -1

expect "unknown kind" 2 "" "$cli" calc Fence --t-ms 100
expect "missing time" 2 "" "$cli" calc VLC
expect "time not a number" 1 "" "$cli" calc VLC --t-ms abc
expect "unknown option" 2 "" "$cli" calc VLC --t-ms 1 --speed 3
expect "no command" 2 "" "$cli"
expect "unknown command" 2 "" "$cli" frobnicate

printf '100\n100\n100\n100\n100\n100\n100\n100\n100\n1000\n' > "$work/outlier.txt"
expect "outlier statistics" 0 '{"count":10,"mean":190,"sigma":284.60498941515414,"mean_plus_3sigma":1043.8149682454623,"maximum":1000,"test_time_ms":1043.8149682454623,"test_time_source":"MeanPlus3Sigma","safety_distance_mm":1670.1039491927397}' \
    "$cli" --locale en_US stats "$work/outlier.txt"

# expect_stderr NAME PATTERN: the last command's standard error, joined into one line, matches.
expect_stderr() {
    total=$((total + 1))
    if ! tr '\n' ' ' < "$work/stderr" | grep -q -- "$2"; then
        echo "FAIL $1: stderr '$(cat "$work/stderr")' lacks '$2'"
        failures=$((failures + 1))
    fi
}

printf '12,5\r\n12.5\r\n' > "$work/comma.txt"
expect "comma locale reads 12,5 only" 0 '{"count":1,"mean":12.5,"sigma":0,"mean_plus_3sigma":12.5,"maximum":12.5,"test_time_ms":null,"test_time_source":null,"safety_distance_mm":null}' \
    "$cli" --locale de_DE stats "$work/comma.txt"

printf '1,234.5\nheader\n\n-3\n' > "$work/thousands.txt"
expect "nothing usable: bad input" 1 "" "$cli" --locale en_US stats "$work/thousands.txt"
expect_stderr "nothing usable names the lines" "No values were added.*line numbers: 1, 2, 4)"

printf '1,234.5\n0\n150\n99999999\n' > "$work/skipped.txt"
expect "impossible values skipped" 0 '{"count":1,"mean":150,"sigma":0,"mean_plus_3sigma":150,"maximum":150,"test_time_ms":null,"test_time_source":null,"safety_distance_mm":null}' \
    "$cli" --locale en_US stats "$work/skipped.txt"
expect_stderr "skipped lines on standard error" "Values added: 1.*Lines skipped: 3 (line numbers: 1, 2, 4)"

: > "$work/empty.txt"
expect "empty file" 1 "" "$cli" stats "$work/empty.txt"

for i in 1 2 3 4 5 6 7 8 9 10; do echo 80; done > "$work/equal.txt"
expect "ties go to the maximum, door" 0 '{"count":10,"mean":80,"sigma":0,"mean_plus_3sigma":80,"maximum":80,"test_time_ms":80,"test_time_source":"Maximum","safety_distance_mm":128}' \
    "$cli" --locale en_US stats "$work/equal.txt" --kind Door

expect "mounted far enough: pass" 0 '{"count":10,"mean":80,"sigma":0,"mean_plus_3sigma":80,"maximum":80,"test_time_ms":80,"test_time_source":"Maximum","safety_distance_mm":128,"mounted_distance_mm":128,"margin_mm":0,"verdict":"pass"}' \
    "$cli" --locale en_US stats "$work/equal.txt" --kind Door --mounted 128
expect "mounted too close: fail, still status 0" 0 '{"count":10,"mean":80,"sigma":0,"mean_plus_3sigma":80,"maximum":80,"test_time_ms":80,"test_time_source":"Maximum","safety_distance_mm":128,"mounted_distance_mm":100,"margin_mm":-28,"verdict":"fail"}' \
    "$cli" --locale en_US stats "$work/equal.txt" --kind Door --mounted 100
expect "ANSI statistics name the standard" 0 '{"count":10,"mean":80,"sigma":0,"mean_plus_3sigma":80,"maximum":80,"test_time_ms":80,"test_time_source":"Maximum","safety_distance_mm":153.6192,"safety_distance_in":6.048,"standard":"ansi"}' \
    "$cli" --locale en_US stats "$work/equal.txt" --kind TwoHand --standard ansi --no-brake-monitor
expect "no verdict below ten values" 0 '{"count":1,"mean":12.5,"sigma":0,"mean_plus_3sigma":12.5,"maximum":12.5,"test_time_ms":null,"test_time_source":null,"safety_distance_mm":null}' \
    "$cli" --locale de_DE stats "$work/comma.txt" --mounted 100
expect "mounted distance not a number" 1 "" "$cli" stats "$work/equal.txt" --mounted far

for i in $(seq 20); do echo 1e308; done > "$work/overflow.txt"
expect "values beyond the instrument are no values" 1 "" "$cli" --locale en_US stats "$work/overflow.txt"
expect "a stop time beyond the instrument" 1 "" "$cli" --locale en_US calc EStop --t-ms 1.7e308

expect "missing file" 1 "" "$cli" stats "$work/none.txt"
expect "folder instead of file" 1 "" "$cli" stats "$work"
expect "stats without file" 2 "" "$cli" stats

echo "$((total - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
