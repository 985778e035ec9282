#!/usr/bin/env bash
# The instrument tests of the Windows build under Wine, against the Linux tarvik-devsim: Wine
# maps $WINEPREFIX/dosdevices/comN to any tty, so devsim links its pseudo-terminal there and the
# Windows programs reach it as COMn.
#   - windows_device_tests.exe: the COM port backend and the D2XX backend (through the test
#     library ftd2xx.dll) over the whole measurement cycle, calibration conversion, read
#     time-outs, unplug and re-plug, and the fall-through from D2XX to the COM port;
#   - tarvik-cli.exe device info and measure over COMn, and --timeout against every faulty
#     instrument devsim can play (tests/device/devsim_cli*.sh, as on Linux).
#
#   tools/windows/device-tests.sh [LINUX_DEVSIM]
# LINUX_DEVSIM: the Linux tarvik-devsim (default build-test/bin/tarvik-devsim). The Windows build
# (tools/windows/build.sh) must have been made; WINEPREFIX defaults to the one run-tests.sh makes.
# TARVIK_WINE_COM chooses the port number (default 33, above the ports Wine maps itself).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${TARVIK_WINDOWS_BUILD:-$root/build-windows}
devsim=${1:-$root/build-test/bin/tarvik-devsim}
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
number=${TARVIK_WINE_COM:-33}
port=COM$number
tests=$build/tests/device/windows_device_tests.exe
for file in "$devsim" "$tests" "$build/bin/tarvik-cli.exe"; do
  [ -f "$file" ] || { echo "missing: $file" >&2; exit 1; }
done
# Made here when run on its own; the link folder must be there.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
fi
mkdir -p "$WINEPREFIX/dosdevices"
link=$WINEPREFIX/dosdevices/com$number

work=$(mktemp -d)
sim=
feeder=
stop_devsim() {
  local pid
  for pid in $sim $feeder; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  sim= feeder=
}
trap 'stop_devsim; rm -rf "$work"' EXIT
windows_path() { echo "Z:${1//\//\\}"; }

# A pseudo-terminal that Wine's server opens becomes its controlling terminal, and an unplug
# then hangs it up: the server dumps its objects on that signal. A server started here (none
# was running) writes that into a file and ends by itself 5 s after its last program.
if ! wineserver -p5 2>> "$work/wineserver.log"; then
  echo "note: a Wine server already runs for $WINEPREFIX; each unplug makes it dump its objects on its own output"
fi

status=0
echo "== windows_device_tests against tarvik-devsim on $port"
# devsim reads its commands from a file the test appends to, and answers into another.
: > "$work/commands"
mkfifo "$work/commands.fifo"
tail -n +1 -f "$work/commands" > "$work/commands.fifo" &
feeder=$!
"$devsim" --link "$link" --delay-ms 100 --counts 125000,250000,375000,500000 \
  < "$work/commands.fifo" > "$work/devsim.out" 2> "$work/devsim.err" &
sim=$!
for _ in $(seq 50); do [ -L "$link" ] && break; sleep 0.1; done
[ -L "$link" ] || { echo "tarvik-devsim did not start:"; cat "$work/devsim.err"; exit 1; }
timeout 300 "$here/wine-run.sh" --dlls "$build/bin" "$tests" --gtest_brief=0 --com="$port" \
  --devsim-commands="$(windows_path "$work/commands")" --devsim-output="$(windows_path "$work/devsim.out")" \
  || status=1
stop_devsim

# tarvik-cli.exe as the scripts call a program: one command.
cat > "$work/tarvik-cli" <<SCRIPT
#!/bin/sh
exec "$here/wine-run.sh" --dlls "$build/bin" "$build/bin/tarvik-cli.exe" "\$@"
SCRIPT
chmod +x "$work/tarvik-cli"
export DEVSIM_LINK=$link DEVSIM_PORT=$port
for set in cli faults invalid; do
  echo "== tarvik-cli.exe device: $set"
  case "$set" in
    cli) timeout 300 sh "$root/tests/device/devsim_cli.sh" "$work/tarvik-cli" "$devsim" || status=1 ;;
    # The faults keep the Linux bound of 1 s; the instruments answering invalid data need 62
    # exchanges to be seen, which take longer through Wine's serial calls.
    faults) DEVSIM_TIMEOUT=1 timeout 600 bash "$root/tests/device/devsim_cli_faults.sh" "$work/tarvik-cli" "$devsim" "$set" || status=1 ;;
    invalid) DEVSIM_TIMEOUT=3 timeout 600 bash "$root/tests/device/devsim_cli_faults.sh" "$work/tarvik-cli" "$devsim" "$set" || status=1 ;;
  esac
done
exit "$status"
