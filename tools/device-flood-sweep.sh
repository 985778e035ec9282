#!/bin/bash
# tarvik-cli device info against tarvik-devsim flooding each kind of junk at each byte delay:
# prints one table row a run (junk, byte delay, exit status, time, message) and fails when any
# run ends with exit 0, that is when a flood was taken for a ready instrument.
#   tools/device-flood-sweep.sh CLI DEVSIM [TIMEOUT_S]
set -u
cli=$1
devsim=$2
timeout=${3:-3}
work=$(mktemp -d)
sim=
trap '[ -n "$sim" ] && kill "$sim" 2>/dev/null; rm -rf "$work"' EXIT
ready=0

printf '| junk | byte delay | exit | time | message |\n|---|---|---|---|---|\n'
for junk in 0x55 0xAA random; do
  for delay in 0 1 5 20 50 200; do
    "$devsim" --link "$work/tty" --flood-junk "$junk" --byte-delay-ms "$delay" < /dev/null > /dev/null &
    sim=$!
    for _ in $(seq 50); do [ -L "$work/tty" ] && break; sleep 0.1; done
    started=$(date +%s%N)
    "$cli" device info --port "$work/tty" --timeout "$timeout" > "$work/out" 2> "$work/err"
    status=$?
    elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
    kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null; sim=
    message=$(head -c 200 "$work/err" | tr '\n' ' ')
    [ "$status" -eq 0 ] && { ready=$((ready + 1)); message="READY: $(head -c 200 "$work/out")"; }
    printf '| %s | %s ms | %s | %s ms | %s |\n' "$junk" "$delay" "$status" "$elapsed_ms" "$message"
  done
done
exit "$ready"
