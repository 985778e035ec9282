#!/usr/bin/env bash
# The Debian package as a user gets it: made from this build with cpack, its contents listed
# with dpkg-deb, unpacked into a temporary root, and tarvik-cli and the window run from there.
# Skipped (77) without dpkg-deb and dpkg-shlibdeps (dpkg-dev, which build-essential brings).
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$work/out/tarvik_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$work/out"; fail "no $deb"; }

# The program folder, the programs on the PATH, the desktop entry, icon and udev rule; no
# settings file, so the installed program keeps each user's settings in their home.
dpkg-deb -c "$deb" | awk '{ print $2, $6, $7, $8 }' > "$work/contents"
expect() { grep -qxF -- "$1" "$work/contents" || { cat "$work/contents"; fail "the package lacks: $1"; }; }
for file in tarvik tarvik-cli tarvik-devsim tarvik-pictures.so tarvik-sound.so logo.jpg tarvik.svg Languages/English.ini Languages/Deutsch.ini \
  Docs/user_manual_en.pdf Sounds/beep.wav Drivers/Install/install-udev-rule.sh tarvik-installed.txt; do
  expect "root/root ./opt/tarvik/$file  "
done
expect "root/root ./usr/bin/tarvik -> /opt/tarvik/tarvik"
expect "root/root ./usr/bin/tarvik-cli -> /opt/tarvik/tarvik-cli"
for file in usr/share/applications/tarvik.desktop usr/share/icons/hicolor/scalable/apps/tarvik.svg \
  lib/udev/rules.d/70-tarvik.rules usr/share/doc/tarvik/copyright usr/share/doc/tarvik/changelog.gz; do
  expect "root/root ./$file  "
done
! grep -q 'tarvik\.ini\|tarvik\.desktop *$' <(grep /opt/ "$work/contents") || fail "a settings file or desktop entry in /opt/tarvik"
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in *libqt6widgets6*libc6*|*libc6*libqt6widgets6*) ;; *) fail "Depends from the libraries expected, got: $depends" ;; esac

# Unpacked, the programs run from /opt/tarvik's copy.
root="$work/root"
dpkg-deb -x "$deb" "$root"
grep -q 'GROUP="plugdev"' "$root/lib/udev/rules.d/70-tarvik.rules" || fail "the udev rule does not give the tty to plugdev"
grep -qx 'Exec=tarvik %f' "$root/usr/share/applications/tarvik.desktop" || fail "the desktop entry does not start tarvik"
out=$("$root/opt/tarvik/tarvik-cli" calc VLC --t-ms 200 --d 14)
[ "$out" = 400 ] || fail "tarvik-cli calc printed: $out"
out=$("$root/opt/tarvik/tarvik-cli" device info --port sim)
grep -q '"SN":' <<<"$out" || fail "tarvik-cli device info printed: $out"
# A picture is decoded by the module beside the program, found through the /usr/bin link's target.
printf '212.5\n198\n' > "$work/values.txt"
"$root/opt/tarvik/tarvik-cli" project create "$work/p.tPRJ" --values "$work/values.txt" \
  --picture "1=$root/opt/tarvik/logo.jpg" >/dev/null || fail "tarvik-cli project create with a picture"
"$root/opt/tarvik/tarvik-cli" project show "$work/p.tPRJ" | grep -Eq '"IncludePicture1": ?true' \
  || fail "the picture is not in the project"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen TARVIK_PORT=sim
mkdir -p "$HOME"
status=0
(cd "$work" && timeout 8 "$root/opt/tarvik/tarvik" >"$work/window.log" 2>&1) || status=$?
# Still running when the time was up: it started and showed its window.
[ "$status" -eq 124 ] || { cat "$work/window.log"; fail "the window ended with $status"; }
# Installed: the settings are the user's own even for root, who could write the program folder.
[ ! -e "$root/opt/tarvik/tarvik.ini" ] || fail "the installed program wrote tarvik.ini into its folder"
echo "package ok: $(basename "$deb"), Depends: $depends"
