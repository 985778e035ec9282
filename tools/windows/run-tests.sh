#!/usr/bin/env bash
# The Windows stage of CI, also run by hand: cross-builds the Windows programs and tests
# (tools/windows/build.sh), makes a fresh Wine prefix for this run, and then, each part timed:
#   1. every Windows test under Wine with ctest, two at a time, on one virtual X display;
#   2. the byte compare of the files the Windows tarvik-cli.exe and the Linux tarvik-cli write;
#   3. the instrument over the COM port and D2XX back ends, against the Linux tarvik-devsim;
#   4. the installer and the portable zip: silent install, update and uninstall.
# Every part runs even when one before it failed; the exit status says whether all passed.
#
#   tools/windows/run-tests.sh [LINUX_BUILD_BIN]
# LINUX_BUILD_BIN: the Linux build's programs, for tarvik-cli and tarvik-devsim (default
# build-test/bin). A path to tarvik-cli itself is taken as its folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${TARVIK_WINDOWS_BUILD:-$root/build-windows}
linux_bin=${1:-$root/build-test/bin}
[ -f "$linux_bin" ] && linux_bin=$(dirname "$linux_bin")

started=$SECONDS
part() {
  echo "== Windows stage: $1 took $((SECONDS - started)) s"
  started=$SECONDS
}

"$here/build.sh"
part "cross-build"

# A prefix of this run's own, made once before tests start in parallel.
export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineboot -i >/dev/null 2>&1
wineserver -w
part "Wine prefix"

status=0
failed=()
# Wine's server is kept running between the tests, so each start is quick.
wineserver -p
# Wine's user32 needs an X display even for Qt's offscreen platform: one virtual display for all.
xvfb-run -a -s "-screen 0 1600x1000x24" ctest --test-dir "$build" --output-on-failure -j2 --timeout 600 \
  || { status=1; failed+=("ctest under Wine"); }
part "tests under Wine"
"$here/compare-with-linux.sh" "$build/bin/tarvik-cli.exe" "$linux_bin/tarvik-cli" \
  || { status=1; failed+=("byte compare"); }
part "byte compare"
# The device tests start their own quiet Wine server: an unplugged pseudo-terminal would make a
# server that has it as its controlling terminal dump its state.
wineserver -k || true
wineserver -w || true
"$here/device-tests.sh" "$linux_bin/tarvik-devsim" || { status=1; failed+=("instrument tests"); }
wineserver -k || true
part "instrument over COM and D2XX"
"$here/installer-test.sh" || { status=1; failed+=("installer test"); }
part "installer"
if [ "$status" -ne 0 ]; then
  echo "Windows stage FAILED: ${failed[*]}"
else
  echo "Windows stage passed"
fi
exit "$status"
