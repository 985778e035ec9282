#!/usr/bin/env bash
# tarvik-cli report --chart: one more page, after the values and before the pictures, that PDF
# readers accept and read the charts' words from; without the option no chart page.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL $*"; exit 1; }

for i in $(seq 1 29); do echo "21$((i % 7)).5"; done >"$work/values.txt"
echo "287.4" >>"$work/values.txt"
printf 'P3\n2 1\n255\n255 0 0 0 0 255\n' >"$work/picture.ppm"
"$cli" --locale en_US project create "$work/m.tPRJ" --values "$work/values.txt" \
    --picture 1="$work/picture.ppm" --include 1 || fail "project create"
"$cli" --locale en_US report "$work/m.tPRJ" "$work/plain.pdf" || fail "report"
"$cli" --locale de_DE report "$work/m.tPRJ" "$work/chart.pdf" --chart || fail "report --chart"

pages() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }
plain=$(pages "$work/plain.pdf")
chart=$(pages "$work/chart.pdf")
[ "$chart" = $((plain + 1)) ] || fail "pages: $plain without, $chart with the chart"
qpdf --check "$work/chart.pdf" >"$work/check.txt" 2>&1 || fail "qpdf: $(cat "$work/check.txt")"
grep -q WARNING "$work/check.txt" && fail "qpdf warns: $(cat "$work/check.txt")"
pdftotext "$work/plain.pdf" - | grep -q "Stop-Time Chart" && fail "a chart without --chart"
# The chart page is the one before the picture page, in the German number format; the
# sign-off ends the report.
text=$(pdftotext -f $((chart - 2)) -l $((chart - 2)) "$work/chart.pdf" -)
for word in "Stop-Time Chart" "Value number" "Normal curve" "Outliers: 1" "Maximum 287,4 ms"; do
    grep -qF "$word" <<<"$text" || fail "no '$word' on the chart page: $text"
done
pdftotext -f $((chart - 1)) -l $((chart - 1)) "$work/chart.pdf" - | grep -q "Image 1" ||
    fail "the picture page does not follow the chart"
pdftotext -f "$chart" -l "$chart" "$work/chart.pdf" - | grep -q "Sign-off" || fail "the sign-off is not last"
echo "report --chart: ok"
