#!/usr/bin/env bash
# Installs the build into a fresh folder whose name has a blank and checks the program folder
# the way a user meets it: the programs, the folders the program looks for beside itself, a
# desktop entry that names the installed program, and the tools working from there.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)/Tarvik program"
trap 'rm -rf "$(dirname "$prefix")"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for program in tarvik tarvik-cli tarvik-devsim Drivers/Install/install-udev-rule.sh; do
    [ -x "$prefix/$program" ] || fail "$program is not an executable in the install folder"
done
for file in Languages/English.ini Languages/Deutsch.ini Docs/user_manual_en.pdf tarvik.svg tarvik.desktop logo.jpg; do
    [ -s "$prefix/$file" ] || fail "$file is missing"
done
ls "$prefix"/Sounds/*.wav >/dev/null 2>&1 || fail "no WAV file in Sounds"
# The sound output is a module beside the program, loaded at the first sound: the program itself
# starts without Qt Multimedia.
nm -D --defined-only "$prefix/tarvik-sound.so" | grep -qw tarvik_play_sound || fail "tarvik-sound.so lacks its entry"
! ldd "$prefix/tarvik" | grep -q libQt6Multimedia || fail "tarvik links Qt Multimedia"
head -c 4 "$prefix/Docs/user_manual_en.pdf" | grep -q '%PDF' || fail "the manual is not a PDF"

grep -qx "Exec=\"$prefix/tarvik\" %f" "$prefix/tarvik.desktop" || fail "the desktop entry does not start the installed program"
grep -qx "Icon=$prefix/tarvik.svg" "$prefix/tarvik.desktop" || fail "the desktop entry does not name the installed icon"

# The command-line tools run from the install folder, the device commands on the simulator.
out=$("$prefix/tarvik-cli" calc VLC --t-ms 200 --d 14)
[ "$out" = 400 ] || fail "tarvik-cli calc printed: $out"
out=$("$prefix/tarvik-cli" device info --port sim)
echo "$out" | grep -q "\"SN\":" || fail "tarvik-cli device info printed: $out"
echo "install layout OK: $prefix"
