#!/bin/bash
# tarvik-cli device info and measure against faulty instruments served by tarvik-devsim:
# whatever the instrument does, --timeout bounds the whole command, and it ends with exit 1 and
# a message that says what happened. The third argument chooses the instruments: "faults"
# (silent, slow, flooding, vanishing) or "invalid" (answers that pass the frame checks but
# that no instrument gives). DEVSIM_LINK and DEVSIM_PORT as in devsim_cli.sh; DEVSIM_TIMEOUT
# the --timeout in seconds (default 1; under Wine each exchange costs more, so the initialisation
# of the instruments that answer invalid data needs longer to be seen).
set -u
cli=$1
devsim=$2
set_name=${3:-faults}
work=$(mktemp -d)
link=${DEVSIM_LINK:-$work/tty}
port=${DEVSIM_PORT:-$link}
timeout_s=${DEVSIM_TIMEOUT:-1}
sim=
trap '[ -n "$sim" ] && kill "$sim" 2>/dev/null; rm -rf "$work"' EXIT
failures=0

# fault options | command | expected message
faults=(
  "--silent-after-hello|info|the instrument did not answer its initialisation"
  "--silent-after-hello|measure|the instrument did not answer its initialisation"
  "--byte-delay-ms 40|info|the instrument did not answer its initialisation"
  "--byte-delay-ms 40|measure|the instrument did not answer its initialisation"
  "--flood|info|the instrument did not answer its initialisation"
  "--flood|measure|the instrument did not answer its initialisation"
  "--vanish-mid-frame --delay-ms 100|measure|the measurement was lost: the instrument was disconnected"
)
# Junk that passes the frame checks is refused as an identity; other junk makes no exchange.
invalid=(
  "--flood-junk 0xAA --byte-delay-ms 20|info|Instrument answers with invalid data (serial number AAAAAAAAAAAAAA"
  "--flood-junk 0xAA --byte-delay-ms 20|measure|Instrument answers with invalid data"
  "--flood-junk random --byte-delay-ms 5|info|the instrument did not answer its initialisation"
  "--calibrated 2026-13-01|info|Instrument answers with invalid data (calibration date 1/13/2026 is not a date)"
  "--firmware 0.0|info|Instrument answers with invalid data (firmware version 0.0 does not exist)"
  "--counts 0 --delay-ms 50|measure|The instrument reported a count of 0. It is not a measurement and was left out."
)

case "$set_name" in
  faults) cases=("${faults[@]}") ;;
  invalid) cases=("${invalid[@]}") ;;
  *) echo "unknown set $set_name"; exit 2 ;;
esac

# The command may take its time-out plus what starting the program takes: 500 ms, or three
# times a start measured here when the machine is busy (a sanitizer build on shared cores).
started=$(date +%s%N)
"$cli" calc VLC --t-ms 100 --d 14 > /dev/null
start_ms=$(( ($(date +%s%N) - started) / 1000000 ))
limit_ms=$(( timeout_s * 1000 + (3 * start_ms > 500 ? 3 * start_ms : 500) ))
echo "program start: $start_ms ms; each command may take $limit_ms ms"

for row in "${cases[@]}"; do
  IFS='|' read -r fault command expected <<< "$row"
  # shellcheck disable=SC2086 # the fault options are words
  "$devsim" --link "$link" $fault < /dev/null > "$work/devsim.out" &
  sim=$!
  for _ in $(seq 50); do [ -L "$link" ] && break; sleep 0.1; done
  started=$(date +%s%N)
  "$cli" device "$command" --port "$port" --timeout "$timeout_s" > "$work/out" 2> "$work/err"
  status=$?
  elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
  kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null; sim=
  verdict=ok
  if [ "$status" -ne 1 ]; then verdict="exit $status"; fi
  if [ "$elapsed_ms" -gt "$limit_ms" ]; then verdict="took $elapsed_ms ms (limit $limit_ms ms)"; fi
  if ! grep -qF "$expected" "$work/err"; then verdict="said: $(cat "$work/err" "$work/out")"; fi
  echo "$fault / device $command --timeout $timeout_s: $elapsed_ms ms, exit $status: $verdict"
  [ "$verdict" = ok ] || failures=$((failures + 1))
done
[ "$failures" -eq 0 ] && echo ok
exit "$failures"
