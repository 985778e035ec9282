#!/usr/bin/env bash
# The Windows tests, run by hand (not yet in CI): cross-builds the Windows programs and tests
# (tools/windows/build.sh), makes a fresh Wine prefix for this run, runs every test under Wine
# with ctest (two at a time),
# then compares the files the Windows tarvik-cli.exe writes with those of the Linux tarvik-cli.
#
#   tools/windows/run-tests.sh [LINUX_CLI]
# LINUX_CLI: the Linux tarvik-cli for the byte compare (default build-test/bin/tarvik-cli).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${TARVIK_WINDOWS_BUILD:-$root/build-windows}
linux_cli=${1:-$root/build-test/bin/tarvik-cli}

"$here/build.sh"

# A prefix of this run's own, made once before tests start in parallel.
export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineboot -i >/dev/null 2>&1
wineserver -w

status=0
# Wine's server is kept running between the tests, so each start is quick.
wineserver -p
# Wine's user32 needs an X display even for Qt's offscreen platform: one virtual display for all.
xvfb-run -a -s "-screen 0 1600x1000x24" ctest --test-dir "$build" --output-on-failure -j2 --timeout 600 || status=$?
"$here/compare-with-linux.sh" "$build/bin/tarvik-cli.exe" "$linux_cli" || status=$?
wineserver -k || true
exit "$status"
