#!/usr/bin/env bash
# Values files in the encodings editors write, inputs without end and numbers too large to print
# in full: tarvik-cli must count every value, stop reading at its cap and print no INF. (Running
# out of memory: tests/project/MemoryLimitTest.cpp.)
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

count_of() { sed -n 's/.*"count":\([0-9]*\).*/\1/p' <<<"$1"; }

# A UTF-8 byte-order mark in front of the first value, through a pipe.
out=$(printf '\xef\xbb\xbf100\n101\n102\n' | "$cli" --locale en_US stats /dev/stdin)
[ "$(count_of "$out")" = 3 ] || fail "UTF-8 mark: $out"
# UTF-16 LE and BE with their marks.
printf '\xff\xfe1\x000\x000\x00\n\x001\x000\x001\x00\n\x00' > "$work/le.txt"
printf '\xfe\xff\x001\x000\x000\x00\n\x001\x000\x001\x00\n' > "$work/be.txt"
for f in le be; do
    out=$("$cli" --locale en_US stats "$work/$f.txt")
    [ "$(count_of "$out")" = 2 ] || fail "UTF-16 $f: $out"
done

# An endless input ends at the cap with a message.
timeout 120 "$cli" stats /dev/zero 2>"$work/stderr"
rc=$?
[ "$rc" = 1 ] || fail "endless input: exit status $rc"
grep -q "256 MiB" "$work/stderr" || fail "endless input: $(cat "$work/stderr")"

# Values too large to print in full: no INF, no bare "5E153" in the history's CSV. The import
# refuses such stop times, so the project's stored values are changed afterwards, as another
# program could write them (little-endian doubles 111 and 222 become 1e308 and 5.125e153).
mkdir "$work/history"
printf '111\n222\n' > "$work/values.txt"
"$cli" --locale en_US project create "$work/history/huge.tPRJ" --values "$work/values.txt" --machine-id P1 \
    || fail "project create"
perl -0777 -pi -e 's/\Q@{[pack("d<", 111)]}\E/pack("d<", 1e308)/e; s/\Q@{[pack("d<", 222)]}\E/pack("d<", 5.125e153)/e' \
    "$work/history/huge.tPRJ"
printf '1e308\n' > "$work/huge.txt"
"$cli" --locale en_US project create "$work/refused.tPRJ" --values "$work/huge.txt" 2>/dev/null \
    && fail "project create took a stop time beyond the instrument's range"
csv=$("$cli" --locale en_US history "$work/history" --csv)
grep -q INF <<<"$csv" && fail "INF in the CSV: $csv"
grep -q ',1E+308,' <<<"$csv" || fail "no 1E+308 in the CSV: $csv"

[ "$failures" -eq 0 ] && echo ok
[ "$failures" -eq 0 ]
