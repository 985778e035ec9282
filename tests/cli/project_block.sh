#!/usr/bin/env bash
# tarvik-cli project create / show with the extension block: what create stores, what show
# prints, the option errors, a picture kept in its own slot through to the report, and a file
# whose block was damaged by hand showing as the table alone says, and one whose values were
# changed by hand flagged as altered.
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

# run NAME EXPECTED_STATUS COMMAND...: leaves the output in $out and the errors in $work/stderr.
run() {
    local name="$1" status="$2"
    shift 2
    total=$((total + 1))
    out=$("$@" 2>"$work/stderr")
    local rc=$?
    [ "$rc" = "$status" ] || fail "$name: status $rc (want $status), stderr: $(cat "$work/stderr")"
}

# has NAME TEXT PATTERN: grep -E pattern in text.
has() {
    total=$((total + 1))
    grep -Eq -- "$3" <<<"$2" || fail "$1: no '$3' in: $2"
}
lacks() {
    total=$((total + 1))
    ! grep -Eq -- "$3" <<<"$2" || fail "$1: '$3' should not be in: $2"
}

# A 2 x 2 red 24-bit BMP and three values.
printf 'BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x02\0\0\0\x01\0\x18\0\0\0\0\0\x10\0\0\0\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0' > "$work/pic.bmp"
printf '\0\0\xff\0\0\xff\0\0\0\0\xff\0\0\xff\0\0' >> "$work/pic.bmp"
printf '100\n110\n120\n' > "$work/v.txt"

run "ANSI create" 0 "$cli" --locale de_DE project create "$work/ansi.tPRJ" --values "$work/v.txt" \
    --picture 3=$work/pic.bmp --include 3 --mounted 850,5 --standard ansi --tr-ms 12,5 --no-brake-monitor
run "ANSI show" 0 "$cli" --locale de_DE project show "$work/ansi.tPRJ"
has "picture keeps slot 3" "$out" '"pictures":\[\{"width":[0-9]+,"height":[0-9]+,"slot":3\},null,null,null\]'
has "its flag" "$out" '"IncludePicture3":true'
has "block fields" "$out" '"mounted_distance_mm":850.5,"standard":"ansi","tr_ms":12.5,"brake_monitor":false,"measured_at":"20[0-9]{2}-[01][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-6][0-9]Z"\}$'
lacks "no Tbm without a brake monitor" "$out" 'tbm_ms'

run "ISO create" 0 "$cli" project create "$work/iso.tPRJ" --values "$work/v.txt" --tbm-ms 40
run "ISO show" 0 "$cli" project show "$work/iso.tPRJ"
has "ISO block" "$out" '"standard":"iso","tr_ms":0,"brake_monitor":true,"tbm_ms":40,"measured_at":"'
lacks "no mounted distance" "$out" 'mounted_distance_mm'

# A given time of measurement: shown as given, and the same inputs give the same bytes.
for name in t1 t2; do
    run "create at a given time" 0 "$cli" project create "$work/$name.tPRJ" --values "$work/v.txt" \
        --measured-at 2026-12-15T13:04:26Z
done
run "show the given time" 0 "$cli" project show "$work/t1.tPRJ"
has "time as given" "$out" '"measured_at":"2026-12-15T13:04:26Z"\}$'
total=$((total + 1))
cmp -s "$work/t1.tPRJ" "$work/t2.tPRJ" || fail "two creates with the same time differ"
run "time not UTC" 2 "$cli" project create "$work/x.tPRJ" --values "$work/v.txt" --measured-at 2026-12-15T13:04:26+01:00
run "no such date" 2 "$cli" project create "$work/x.tPRJ" --values "$work/v.txt" --measured-at 2026-02-30T00:00:00Z

run "brake monitor twice" 2 "$cli" project create "$work/x.tPRJ" --values "$work/v.txt" --no-brake-monitor --tbm-ms 10
has "names the conflict" "$(cat "$work/stderr")" '--no-brake-monitor and --tbm-ms'
run "mounted not a number" 1 "$cli" project create "$work/x.tPRJ" --values "$work/v.txt" --mounted far
run "mounted negative" 1 "$cli" project create "$work/x.tPRJ" --values "$work/v.txt" --mounted -1
run "Tr negative" 1 "$cli" project create "$work/x.tPRJ" --values "$work/v.txt" --tr-ms -5
run "unknown standard" 2 "$cli" project create "$work/x.tPRJ" --values "$work/v.txt" --standard osha
[ ! -e "$work/x.tPRJ" ] || fail "a refused create wrote a file"

# The report prints the verdict of a project that has a mounted distance; a FAIL is still status 0.
for i in 1 2 3 4 5 6 7 8 9 10; do echo 80; done > "$work/ten.txt"
run "verdict project" 0 "$cli" project create "$work/door.tPRJ" --values "$work/ten.txt" --kind Door --mounted 100
run "report of a failing machine" 0 "$cli" --locale en_US report "$work/door.tPRJ" "$work/door.pdf"
has "verdict printed" "$out" '^ISO 13855:2010: FAIL: mounted 100 mm < required 128 mm \(28 mm too close\)$'
run "report without a mounted distance" 0 "$cli" report "$work/iso.tPRJ" "$work/iso.pdf"
lacks "no verdict" "$out" 'PASS|FAIL'

# The picture of slot 3 reaches the report only when it comes back under its own ticked flag.
run "report with slot 3" 0 "$cli" report "$work/ansi.tPRJ" "$work/with.pdf"
run "without include" 0 "$cli" project create "$work/plain.tPRJ" --values "$work/v.txt" --picture 3=$work/pic.bmp \
    --mounted 850.5 --standard ansi
printf '\0' | dd of="$work/plain.tPRJ" bs=1 seek=$((4 + 8 * 3 + 463 + 2)) conv=notrunc status=none # untick 3
run "report without" 0 "$cli" report "$work/plain.tPRJ" "$work/without.pdf"
total=$((total + 1))
[ "$(stat -c %s "$work/with.pdf")" -gt $(($(stat -c %s "$work/without.pdf") + 10000)) ] \
    || fail "the report of the ticked slot-3 picture holds no picture"

# The block's tag changed by hand: no block fields, the picture without a slot.
cp "$work/ansi.tPRJ" "$work/tag.tPRJ"
printf 'X' | dd of="$work/tag.tPRJ" bs=1 seek=$((4 + 8 * 3 + 922)) conv=notrunc status=none
run "damaged tag" 0 "$cli" project show "$work/tag.tPRJ"
lacks "no block fields" "$out" 'standard|measured_at|mounted|slot'
has "picture in file order" "$out" '"pictures":\[\{"width":[0-9]+,"height":[0-9]+\},null,null,null\]'
# A value changed by hand: the checksum no longer matches. The block's fields are kept, and
# show says the values were altered; the report says so too.
cp "$work/ansi.tPRJ" "$work/value.tPRJ"
printf '\x01' | dd of="$work/value.tPRJ" bs=1 seek=4 conv=notrunc status=none
run "value changed" 0 "$cli" project show "$work/value.tPRJ"
has "block fields kept" "$out" '"standard":"ansi"'
has "values altered" "$out" '"values_altered":true'
run "intact" 0 "$cli" project show "$work/ansi.tPRJ"
has "values not altered" "$out" '"values_altered":false'
run "report of altered values" 0 "$cli" report "$work/value.tPRJ" "$work/altered.pdf"
if command -v pdftotext >/dev/null; then
    has "report line" "$(pdftotext "$work/altered.pdf" -)" 'changed after the project file was saved'
    run "report of intact values" 0 "$cli" report "$work/ansi.tPRJ" "$work/intact.pdf"
    lacks "no report line" "$(pdftotext "$work/intact.pdf" -)" 'changed after the project file was saved'
fi

echo "$((total - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
