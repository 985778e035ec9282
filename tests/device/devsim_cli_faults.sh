#!/bin/bash
# tarvik-cli device info and measure against faulty instruments served by tarvik-devsim:
# whatever the instrument does, --timeout bounds the whole command, and it ends with exit 1 and
# a message that says what happened.
set -u
cli=$1
devsim=$2
work=$(mktemp -d)
sim=
trap '[ -n "$sim" ] && kill "$sim" 2>/dev/null; rm -rf "$work"' EXIT
failures=0

# fault options | command | expected message
cases=(
  "--silent-after-hello|info|the instrument did not answer its initialisation"
  "--silent-after-hello|measure|the instrument did not answer its initialisation"
  "--byte-delay-ms 40|info|the instrument did not answer its initialisation"
  "--byte-delay-ms 40|measure|the instrument did not answer its initialisation"
  "--flood|info|the instrument did not answer its initialisation"
  "--flood|measure|the instrument did not answer its initialisation"
  "--vanish-mid-frame --delay-ms 100|measure|the measurement was lost: the instrument was disconnected"
)

for row in "${cases[@]}"; do
  IFS='|' read -r fault command expected <<< "$row"
  # shellcheck disable=SC2086 # the fault options are words
  "$devsim" --link "$work/tty" $fault < /dev/null > "$work/devsim.out" &
  sim=$!
  for _ in $(seq 50); do [ -L "$work/tty" ] && break; sleep 0.1; done
  started=$(date +%s%N)
  "$cli" device "$command" --port "$work/tty" --timeout 1 > "$work/out" 2> "$work/err"
  status=$?
  elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
  kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null; sim=
  verdict=ok
  if [ "$status" -ne 1 ]; then verdict="exit $status"; fi
  if [ "$elapsed_ms" -gt 1500 ]; then verdict="took $elapsed_ms ms"; fi
  if ! grep -qF "$expected" "$work/err"; then verdict="said: $(cat "$work/err" "$work/out")"; fi
  echo "$fault / device $command --timeout 1: $elapsed_ms ms, exit $status: $verdict"
  [ "$verdict" = ok ] || failures=$((failures + 1))
done
[ "$failures" -eq 0 ] && echo ok
exit "$failures"
