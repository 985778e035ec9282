#!/usr/bin/env bash
# The Windows installer under Wine, as a user and an administrator meet it (CI's Windows stage).
# Builds the installer and the portable zip (make-installer.sh) from build-windows/bin, then, in
# a 64-bit Wine prefix made for this run and removed after it:
#   1. a silent install for all users: the files, the Start-menu entry, the registry keys of
#      Apps & features, the file type and App Paths are there; the installed tarvik-cli.exe runs;
#      a running Tarvik keeps the uninstaller from removing it;
#   2. the installer again over it (the update path: the old uninstaller runs first) keeps the
#      user's settings, a project and a report;
#   3. a silent uninstall removes the program, its shortcuts and keys, and leaves the user's data
#      and a file the user put into the program folder;
#   4. a silent per-user install into a folder with a blank given by /D=: its keys under HKCU;
#      its silent uninstall;
#   5. the portable zip holds the program without the installed mark.
#
#   tools/windows/installer-test.sh [INSTALLER.exe [PORTABLE.zip]]
# Without arguments it builds both with make-installer.sh first.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${TARVIK_WINDOWS_BUILD:-$root/build-windows}

# Wine's user32 wants an X display, also for a program that shows no window.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

started=$(date +%s)
if [ $# -ge 1 ]; then
  installer=$1
  zipfile=${2:-}
else
  "$here/make-installer.sh" "$build" >/dev/null
  installer=$(ls "$build"/tarvik-*-setup-x64.exe)
  zipfile=$(ls "$build"/tarvik-*-portable-x64.zip)
fi
version=$(basename "$installer" | sed -n 's/^tarvik-\(.*\)-setup-x64\.exe$/\1/p')

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/tarvik-installer-test.XXXXXX")
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
timeout 300 wineboot -i >/dev/null 2>&1
timeout 120 wineserver -w

failures=0
pass() { echo "ok   $*"; }
fail() {
  echo "FAIL $*" >&2
  failures=$((failures + 1))
}
check() { # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@" >/dev/null 2>&1; then pass "$what"; else fail "$what"; fi
}
# A Windows program, waited for with every process it started (the uninstaller copies itself
# to the temporary folder and ends at once).
run() {
  local status=0
  timeout 300 wine "$@" || status=$?
  timeout 120 wineserver -w || true
  return "$status"
}
unix() { winepath -u "$1" 2>/dev/null; }
# The value of a registry value as `reg query` prints it, or nothing.
reg_value() { # reg_value KEY NAME
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
reg_absent() { ! wine reg query "$1" >/dev/null 2>&1; }

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvik'
appdata=$(unix "$(wine cmd /c 'echo %APPDATA%' | tr -d '\r')")
documents=$(unix 'C:\users\Public\Documents')/Projects
program_files=$(unix 'C:\Program Files')/Tarvik
machine_menu=$(unix "$(wine cmd /c 'echo %ProgramData%' | tr -d '\r')")/Microsoft/Windows/Start\ Menu/Programs

# The program folder as the installer and the zip ship it.
staged=$(ls -d "$build"/package/Tarvik-*)
expected_files=$(cd "$staged" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)

# --- 1. Silent install for all users ---------------------------------------------------------------
check "silent install for all users" run "$installer" /S /ALLUSERS
installed_files=$(cd "$program_files" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
missing=$(comm -23 <(echo "$expected_files") <(echo "$installed_files"))
[ -z "$missing" ] && pass "every file of the program folder installed" || fail "not installed: $missing"
for file in tarvik.exe tarvik-cli.exe tarvik-installed.txt tarvik.ico Uninstall.exe Languages/English.ini \
  Docs/user_manual_en.pdf platforms/qwindows.dll; do
  check "installed: $file" test -s "$program_files/$file"
done
check "no test DLL installed" test ! -e "$program_files/ftd2xx.dll"
check "Start-menu entry" test -f "$machine_menu/Tarvik.lnk"
check "desktop icon" test -f "$(unix 'C:\users\Public\Desktop')/Tarvik.lnk"
hklm="HKLM\\$uninstall_key"
[ "$(reg_value "$hklm" DisplayName)" = Tarvik ] && pass "DisplayName" || fail "DisplayName: $(reg_value "$hklm" DisplayName)"
[ "$(reg_value "$hklm" DisplayVersion)" = "$version" ] && pass "DisplayVersion $version" \
  || fail "DisplayVersion: $(reg_value "$hklm" DisplayVersion)"
[ -n "$(reg_value "$hklm" Publisher)" ] && pass "Publisher" || fail "no Publisher"
[ "$(reg_value "$hklm" DisplayIcon)" = 'C:\Program Files\Tarvik\tarvik.ico' ] && pass "DisplayIcon" \
  || fail "DisplayIcon: $(reg_value "$hklm" DisplayIcon)"
[ "$(reg_value "$hklm" UninstallString)" = '"C:\Program Files\Tarvik\Uninstall.exe"' ] && pass "UninstallString" \
  || fail "UninstallString: $(reg_value "$hklm" UninstallString)"
[ "$(reg_value "$hklm" QuietUninstallString)" = '"C:\Program Files\Tarvik\Uninstall.exe" /S' ] \
  && pass "QuietUninstallString" || fail "QuietUninstallString: $(reg_value "$hklm" QuietUninstallString)"
size=$(($(reg_value "$hklm" EstimatedSize)))
actual=$(du -sk "$program_files" | cut -f1)
[ "$size" -gt $((actual / 2)) ] && [ "$size" -lt $((actual * 2)) ] && pass "EstimatedSize $size KiB" \
  || fail "EstimatedSize $size KiB for $actual KiB"
wine reg query 'HKLM\Software\Classes\.tPRJ' /ve 2>/dev/null | tr -d '\r' | grep -q 'REG_SZ *Tarvik\.Project$' \
  && pass ".tPRJ is a Tarvik project" || fail ".tPRJ is not associated"
wine reg query 'HKLM\Software\Classes\Tarvik.Project\shell\open\command' /ve 2>/dev/null | tr -d '\r' \
  | grep -qF '"C:\Program Files\Tarvik\tarvik.exe" "%1"' && pass "a project opens in tarvik.exe" \
  || fail "open command of Tarvik.Project"
wine reg query 'HKLM\Software\Classes\Tarvik.Project\DefaultIcon' /ve 2>/dev/null | tr -d '\r' \
  | grep -qF 'C:\Program Files\Tarvik\tarvik.ico' && pass "project file icon" || fail "DefaultIcon of Tarvik.Project"
check "App Paths" wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\tarvik.exe' /ve

cli='C:\Program Files\Tarvik\tarvik-cli.exe'
help=$(timeout 120 wine "$cli" --help 2>&1 | tr -d '\r' || true)
grep -q calc <<<"$help" && pass "installed tarvik-cli.exe --help" || fail "tarvik-cli.exe --help printed: $help"
calc=$(timeout 120 wine "$cli" calc VLC --t-ms 200 --d 14 2>&1 | tr -d '\r' || true)
[ "$calc" = 400 ] && pass "installed tarvik-cli.exe calc: 400 mm" || fail "tarvik-cli.exe calc printed: $calc"

# A running Tarvik is not half removed: the uninstaller (run in place, as the installer runs the
# old one before an update) refuses with ERROR_SHARING_VIOLATION and leaves everything.
timeout 120 wine 'C:\Program Files\Tarvik\tarvik.exe' -platform offscreen >/dev/null 2>&1 &
running=$!
sleep 10
status=0
timeout 120 wine "$program_files/Uninstall.exe" /S '_?=C:\Program' 'Files\Tarvik' || status=$?
[ "$status" = 32 ] && [ -s "$program_files/tarvik.exe" ] && [ -n "$(reg_value "$hklm" DisplayName)" ] \
  && pass "a running Tarvik is not uninstalled" || fail "uninstall of a running Tarvik ended with $status"
kill "$running" 2>/dev/null || true
wait "$running" 2>/dev/null || true
timeout 120 wineserver -w || true

# --- 2. The user's data; installing again keeps it -----------------------------------------------
mkdir -p "$appdata/Tarvik" "$documents"
printf '[Settings]\r\nLanguage=Deutsch\r\n' >"$appdata/Tarvik/tarvik.ini"
printf 'project' >"$documents/press.tPRJ"
printf '%%PDF-1.4 report' >"$documents/press.pdf"
printf 'notes' >"$program_files/my notes.txt"
user_data=$(cd "$appdata/Tarvik" && md5sum tarvik.ini; cd "$documents" && md5sum press.tPRJ press.pdf)
check "installing over the installed program" run "$installer" /S
check "the program is there after the update" test -s "$program_files/tarvik.exe"
[ "$(cd "$appdata/Tarvik" && md5sum tarvik.ini; cd "$documents" && md5sum press.tPRJ press.pdf)" = "$user_data" ] \
  && pass "the update keeps settings, project and report" || fail "the update changed the user's files"
[ "$(reg_value "$hklm" DisplayVersion)" = "$version" ] && pass "the update's entry" || fail "no entry after the update"

# --- 3. Silent uninstall -----------------------------------------------------------------------
check "silent uninstall" run "$program_files/Uninstall.exe" /S
left=$(cd "$program_files" 2>/dev/null && find . -type f | sed 's|^\./||' || true)
[ "$left" = "my notes.txt" ] && pass "the uninstaller removed the program and kept the user's own file" \
  || fail "left in the program folder: $left"
check "Start-menu entry removed" test ! -e "$machine_menu/Tarvik.lnk"
check "desktop icon removed" test ! -e "$(unix 'C:\users\Public\Desktop')/Tarvik.lnk"
check "Apps & features entry removed" reg_absent "$hklm"
check "Tarvik.Project removed" reg_absent 'HKLM\Software\Classes\Tarvik.Project'
check "App Paths removed" reg_absent 'HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\tarvik.exe'
[ "$(cd "$appdata/Tarvik" && md5sum tarvik.ini; cd "$documents" && md5sum press.tPRJ press.pdf)" = "$user_data" ] \
  && pass "the uninstall keeps settings, project and report" || fail "the uninstall changed the user's files"

# --- 4. Per user, into a folder given with /D= ---------------------------------------------------
# /D= takes the rest of the command line as it is, blanks included and unquoted: Wine joins
# its arguments with blanks and quotes only those that hold one, so the folder is given in two.
check "silent install for the current user with /D=" run "$installer" /S /CURRENTUSER '/D=C:\Tools\Tarvik' 5
own=$(unix 'C:\Tools\Tarvik 5')
check "installed into the folder given" test -s "$own/tarvik.exe"
hkcu="HKCU\\$uninstall_key"
[ "$(reg_value "$hkcu" InstallLocation)" = 'C:\Tools\Tarvik 5' ] && pass "per-user entry in HKCU" \
  || fail "HKCU entry: $(reg_value "$hkcu" InstallLocation)"
check "no machine entry for a per-user install" reg_absent "$hklm"
wine reg query 'HKCU\Software\Classes\Tarvik.Project\shell\open\command' /ve 2>/dev/null | tr -d '\r' \
  | grep -qF '"C:\Tools\Tarvik 5\tarvik.exe" "%1"' && pass "per-user file type" || fail "per-user file type"
check "per-user silent uninstall" run "$own/Uninstall.exe" /S
check "per-user folder removed" test ! -e "$own"
check "per-user entry removed" reg_absent "$hkcu"

# --- 5. The portable zip -------------------------------------------------------------------------
if [ -n "$zipfile" ]; then
  listing=$(unzip -Z1 "$zipfile")
  grep -qx "Tarvik-$version/tarvik.exe" <<<"$listing" && pass "portable zip holds tarvik.exe" \
    || fail "no tarvik.exe in the zip"
  ! grep -q 'tarvik-installed.txt\|tarvik\.ini' <<<"$listing" && pass "portable zip has no installed mark or settings" \
    || fail "the zip holds an installed mark or a settings file"
fi

echo "installer $(basename "$installer"): $(du -k "$installer" | cut -f1) KiB; $((\
$(date +%s) - started)) s; $failures failed"
[ "$failures" = 0 ]
