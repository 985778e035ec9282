#!/usr/bin/env bash
# The test's details on the command line: project create keeps them, report prints them (and
# may set them over the project's), in the report language the project or the option names;
# texts longer than the project file keeps and unknown words are refused.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL $*"; exit 1; }

for i in $(seq 1 12); do echo "21$((i % 7)).5"; done >"$work/values.txt"
"$cli" project create "$work/p.tPRJ" --values "$work/values.txt" --machine-id "Press 4" \
    --measured-at 2026-03-31T10:00:00Z --reason after-repair --position "front light curtain" \
    --tester "Jana Nováková" --customer "Petr Novák" --report-language de || fail "project create"
json=$("$cli" project show "$work/p.tPRJ")
expected='"test":{"reason":"after-repair","reason_text":"","position":"front light curtain","tester":"Jana Nováková","customer":"Petr Novák","report_language":"de"}'
grep -qF "$expected" <<<"$json" || fail "project show: $json"

# German, as the project says; 31 March + 11 months is the last day of February.
"$cli" --locale en_US report "$work/p.tPRJ" "$work/de.pdf" --company "Acme GmbH" --interval-months 11 ||
    fail "report"
qpdf --check "$work/de.pdf" >"$work/check.txt" 2>&1 || fail "qpdf: $(cat "$work/check.txt")"
text=$(pdftotext -layout "$work/de.pdf" -)
for words in "Protokoll der Nachlaufzeitmessung" "Prüfanlass: *Nach einer Reparatur" \
    "Position: *front light curtain" "Nächste Prüfung fällig: 28.02.2027" "Bestätigung" \
    "Prüfer: *Jana Nováková" "Firma: *Acme GmbH" "Vertreter des Kunden:" "Petr Novák"; do
    grep -q "$words" <<<"$text" || fail "no '$words' in the German report: $text"
done

# English over the project's German; the options stand over its details; --user is --tester.
"$cli" --locale en_US report "$work/p.tPRJ" "$work/en.pdf" --report-language en --reason other \
    --reason-text "new brake pads" --user "Max Muster" || fail "report in English"
text=$(pdftotext -layout "$work/en.pdf" -)
for words in "Stop time measurement protocol" "Reason for test: *Other: new brake pads" \
    "Next test due: 3/31/2027" "Sign-off" "Tester: *Max Muster"; do
    grep -q "$words" <<<"$text" || fail "no '$words' in the English report: $text"
done
grep -q "Jana" <<<"$text" && fail "--user did not replace the project's tester"

# Refused: wrong words are wrong usage (2), texts without room are bad input (1).
refused() {
    local status="$1" message="$2"
    shift 2
    "$cli" "$@" >"$work/out.txt" 2>&1
    local got=$?
    [ "$got" = "$status" ] || fail "$* gave $got, not $status: $(cat "$work/out.txt")"
    grep -qF -- "$message" "$work/out.txt" || fail "$*: no '$message' in $(cat "$work/out.txt")"
}
long=$(printf 'x%.0s' $(seq 1 33))
refused 1 "--position is longer than the project file keeps: at most 32 characters" \
    report "$work/p.tPRJ" "$work/x.pdf" --position "$long"
refused 1 "--tester is longer than the project file keeps: at most 24 characters" \
    project create "$work/x.tPRJ" --values "$work/values.txt" --tester "${long:0:25}"
refused 1 "--customer is longer" report "$work/p.tPRJ" "$work/x.pdf" --customer "${long:0:25}"
refused 1 "--reason-text is longer" report "$work/p.tPRJ" "$work/x.pdf" --reason other --reason-text "$long"
refused 2 "--reason other needs --reason-text" report "$work/p.tPRJ" "$work/x.pdf" --reason other
refused 2 "--reason: one of first-use" project create "$work/x.tPRJ" --values "$work/values.txt" --reason yearly
refused 2 "--report-language: en or de" report "$work/p.tPRJ" "$work/x.pdf" --report-language fr
refused 1 "--interval-months: a whole number" report "$work/p.tPRJ" "$work/x.pdf" --interval-months 1201
[ -e "$work/x.pdf" ] && fail "a refused report was written"
[ -e "$work/x.tPRJ" ] && fail "a refused project was written"

# A 32-character position fits exactly.
"$cli" report "$work/p.tPRJ" "$work/x.pdf" --position "${long:0:32}" || fail "32 characters refused"
echo "report sign-off: ok"
