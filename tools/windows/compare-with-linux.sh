#!/usr/bin/env bash
# The Windows tarvik-cli.exe (under Wine) and the Linux tarvik-cli make the same files from the
# same inputs, and the bytes are compared: two projects (ISO with a picture, ANSI), the VLC table
# in two locales, two reports (the creation and modification dates aside) and what `project
# show` and `stats` print. Each side makes its report from its own project. The values files
# have CRLF line ends (as Windows editors write them) and LF. Prints one line per file and a
# table; exit status 1 when any file differs.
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
mkdir -p "$work/in" "$work/linux" "$work/windows"

# The inputs.
printf '212,5\r\n198\r\n205,25\r\n230\r\n199,75\r\n201\r\n215,5\r\n207\r\n222,25\r\n209\r\n' > "$work/in/values-de.txt"
printf '212.5\n198\n205.25\n230\n199.75\n201\n215.5\n207\n222.25\n209\n' > "$work/in/values-en.txt"
# A 6 x 4 picture, 24-bit BMP, every pixel a different colour.
{
  printf 'BM\x86\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00'
  printf '\x28\x00\x00\x00\x06\x00\x00\x00\x04\x00\x00\x00\x01\x00\x18\x00'
  printf '\x00\x00\x00\x00\x50\x00\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  for row in 0 1 2 3; do
    for col in 0 1 2 3 4 5; do printf "\\x$(printf %02x $((col * 40)))\\x$(printf %02x $((row * 60)))\\x80"; done
    printf '\x00\x00' # each row padded to a multiple of 4 bytes
  done
} > "$work/in/picture.bmp"

# Runs one command on both sides: `both NAME OUTPUT ARGS...`, where {in}, {out} in ARGS stand
# for the input folder and the side's output folder; OUTPUT is the file compared ("-": what
# the command prints).
names=()
both() {
  local name=$1 output=$2
  shift 2
  local linux_args=() windows_args=() arg
  for arg in "$@"; do
    linux_args+=("$(printf '%s' "$arg" | sed "s|{in}|$work/in|g; s|{out}|$work/linux|g")")
    arg=${arg//\{in\}/$(winpath "$work/in")}
    windows_args+=("${arg//\{out\}/$(winpath "$work/windows")}")
  done
  # Paths inside an argument ("2=/x/picture.bmp") take the Windows separators too.
  for i in "${!windows_args[@]}"; do
    case "${windows_args[$i]}" in *Z:*) windows_args[$i]=${windows_args[$i]//\//\\} ;; esac
  done
  if [ "$output" = - ]; then
    "$linux_cli" "${linux_args[@]}" > "$work/linux/$name.out"
    win "${windows_args[@]}" > "$work/windows/$name.out"
  else
    "$linux_cli" "${linux_args[@]}" > /dev/null
    win "${windows_args[@]}" > /dev/null
    cp "$work/linux/$output" "$work/linux/$name.out"
    cp "$work/windows/$output" "$work/windows/$name.out"
  fi
  names+=("$name")
}

both "project ISO VLC, picture (de_DE, CRLF values)" p1.tPRJ --locale de_DE project create "{out}/p1.tPRJ" \
  --values "{in}/values-de.txt" --kind VLC --d 14 --mounted 400 --measured-at 2026-12-15T10:30:00Z \
  --machine-id "Presse 7 Süd" --note "Prüfung nach Umbau; Zkušebna Čechy" \
  --picture "2={in}/picture.bmp" --picture-note "2=Schutzfeld Süd" --include 2
both "project ANSI HLC (en_US, LF values)" p2.tPRJ --locale en_US project create "{out}/p2.tPRJ" \
  --values "{in}/values-en.txt" --kind HLC --height 300 --standard ansi --tr-ms 20 --tbm-ms 10 --mounted 1500 \
  --measured-at 2026-12-15T11:00:00Z --machine-id "Press 9"
both "VLC table (de_DE)" vlc-de.csv --locale de_DE vlc-table "{out}/vlc-de.csv"
both "VLC table (en_US)" vlc-en.csv --locale en_US vlc-table "{out}/vlc-en.csv"
both "report ISO with chart (de_DE)" r1.pdf --locale de_DE report "{out}/p1.tPRJ" "{out}/r1.pdf" \
  --company "Maschinenbau Müller" --user "Anna Nováková" --chart
both "report ANSI (en_US)" r2.pdf --locale en_US report "{out}/p2.tPRJ" "{out}/r2.pdf" --company "Acme" --user "Bo"
both "project show (printed JSON)" - --locale de_DE project show "{out}/p1.tPRJ"
both "stats (printed JSON)" - --locale de_DE stats "{in}/values-de.txt" --kind VLC --d 14 --mounted 400

# A report's creation and modification dates are the second each was made (same length, so
# the cross-reference offsets do not move).
for side in linux windows; do
  for name in "${names[@]}"; do
    case "$name" in report*) LC_ALL=C sed -i -E 's/\(D:[0-9]{14}\)/(D:)/g' "$work/$side/$name.out" ;; esac
  done
done

failures=0
rows=()
for name in "${names[@]}"; do
  linux=$work/linux/$name.out
  windows=$work/windows/$name.out
  if cmp -s "$linux" "$windows"; then
    result=same
  else
    result="DIFFERENT at byte $(cmp "$linux" "$windows" 2>/dev/null | sed -n 's/.* byte \([0-9]*\).*/\1/p' | head -n 1)"
    failures=$((failures + 1))
  fi
  rows+=("$(printf '| %-47s | %9s | %9s | %-9s |' "$name" "$(stat -c %s "$linux")" "$(stat -c %s "$windows")" "$result")")
done
echo
echo "Byte compare, Windows tarvik-cli.exe under Wine against Linux tarvik-cli:"
printf '| %-47s | %9s | %9s | %-9s |\n' "file" "Linux" "Windows" "result"
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..49})" "$(printf -- '-%.0s' {1..11})" "$(printf -- '-%.0s' {1..11})" \
  "$(printf -- '-%.0s' {1..11})"
printf '%s\n' "${rows[@]}"
echo "(reports less their creation and modification dates; sizes in bytes)"
[ "$failures" -eq 0 ]
