#!/bin/sh
# tarvik-cli device info and measure against tarvik-devsim on a pseudo-terminal and against
# the in-process simulator.
# DEVSIM_LINK and DEVSIM_PORT: where devsim links its pseudo-terminal and the port word the
# program reaches it by (default: a link in a temporary folder, by its path). Under Wine the
# link is $WINEPREFIX/dosdevices/comN and the port COMN (tools/windows/device-tests.sh).
set -eu
cli=$1
devsim=$2
work=$(mktemp -d)
link=${DEVSIM_LINK:-$work/tty}
port=${DEVSIM_PORT:-$link}
trap 'kill "$sim" 2>/dev/null || true; rm -rf "$work"' EXIT

"$devsim" --link "$link" --delay-ms 50 --counts 1250000,125000 < /dev/null > "$work/devsim.out" &
sim=$!
for _ in $(seq 50); do [ -L "$link" ] && break; sleep 0.1; done

info=$("$cli" device info --port "$port")
echo "$info" | grep -q '"SN":"01A2003F100BFF"' || { echo "unexpected: $info"; exit 1; }
echo "$info" | grep -q '"SS_Speed":781' || { echo "unexpected: $info"; exit 1; }
# A second open of the same tty works (the exclusive flag is released on close).
values=$("$cli" device measure --port "$port" --count 2 --distance 300 --by-distance)
[ "$values" = "$(printf '1000.2096\n100.0208')" ] || { echo "unexpected values: $values"; exit 1; }

lines=$("$cli" device measure --port sim --count 3 | wc -l)
[ "$lines" -eq 3 ] || { echo "expected three values from the simulator, got $lines"; exit 1; }

if "$cli" device info --port "$work/missing" 2> "$work/err"; then echo "missing port accepted"; exit 1; fi
grep -q "No Tarvik device found!" "$work/err"
echo ok
