#!/usr/bin/env bash
# The Windows tarvik-cli.exe (under Wine) and the Linux tarvik-cli make a project, a VLC table
# and a report from the same inputs; the files must be the same bytes (the report's creation
# date and ID aside). The values file has CRLF line ends, as Windows editors write them.
#   compare-with-linux.sh WINDOWS_CLI.exe LINUX_CLI
set -euo pipefail
win_cli=$1
linux_cli=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
win() { "$here/wine-run.sh" --dlls "$(dirname "$win_cli")" "$win_cli" "$@"; }
# Wine sees the Linux file system as drive Z:.
winpath() { printf 'Z:%s' "${1//\//\\}"; }

printf '212.5\r\n198\r\n205.25\r\n230\r\n199.75\r\n201\r\n215.5\r\n207\r\n222.25\r\n209\r\n' > "$work/values.txt"
mkdir -p "$work/linux" "$work/windows"
failures=0
compare() {
  local name=$1 linux=$2 windows=$3
  if cmp -s "$linux" "$windows"; then
    echo "same bytes: $name ($(stat -c %s "$linux") bytes)"
  else
    echo "DIFFERENT: $name"; cmp "$linux" "$windows" | head -n 3 || true
    failures=$((failures + 1))
  fi
}

args=(--kind VLC --d 14 --machine-id "Presse 7 Süd" --note "Prüfung nach Umbau")
"$linux_cli" --locale de_DE project create "$work/linux/p.tPRJ" --values "$work/values.txt" "${args[@]}" >/dev/null
win --locale de_DE project create "$(winpath "$work/windows/p.tPRJ")" --values "$(winpath "$work/values.txt")" "${args[@]}" >/dev/null
compare project "$work/linux/p.tPRJ" "$work/windows/p.tPRJ"

"$linux_cli" --locale de_DE vlc-table "$work/linux/vlc.csv" >/dev/null
win --locale de_DE vlc-table "$(winpath "$work/windows/vlc.csv")" >/dev/null
compare "VLC table" "$work/linux/vlc.csv" "$work/windows/vlc.csv"

"$linux_cli" --locale de_DE project show "$work/linux/p.tPRJ" > "$work/linux/show.json"
win --locale de_DE project show "$(winpath "$work/linux/p.tPRJ")" > "$work/windows/show.json"
compare "project show (console output)" "$work/linux/show.json" "$work/windows/show.json"

report=(--company "Maschinenbau Müller" --user "Anna Nováková")
"$linux_cli" --locale de_DE report "$work/linux/p.tPRJ" "$work/linux/r.pdf" "${report[@]}" >/dev/null
win --locale de_DE report "$(winpath "$work/linux/p.tPRJ")" "$(winpath "$work/windows/r.pdf")" "${report[@]}" >/dev/null
# The creation and modification dates differ by the second each was made (same length, so the
# cross-reference offsets do not move).
strip_dates() {
  LC_ALL=C sed -E 's/\(D:[0-9]{14}\)/(D:)/g' "$1" > "$2"
}
strip_dates "$work/linux/r.pdf" "$work/linux/r.stripped"
strip_dates "$work/windows/r.pdf" "$work/windows/r.stripped"
compare "report (less its dates)" "$work/linux/r.stripped" "$work/windows/r.stripped"
[ "$failures" -eq 0 ]
