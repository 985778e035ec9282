#!/bin/sh
# Starts tarvik from the build folder. When no Tarvik instrument is plugged in, it starts on the
# simulated instrument instead (the status line then says so), so the program can be tried
# without hardware. An explicit TARVIK_PORT is left as it is.
dir=$(dirname "$0")/../build/bin

instrument_attached() {
    for tty in /sys/class/tty/*/device; do
        [ -e "$tty" ] || continue
        d=$(readlink -f "$tty")
        while [ "$d" != "/" ] && [ -n "$d" ]; do
            if [ -f "$d/product" ] && [ "$(cat "$d/product" 2>/dev/null)" = "Tarvik USB device" ]; then
                return 0
            fi
            d=$(dirname "$d")
        done
    done
    return 1
}

if [ -z "${TARVIK_PORT:-}" ] && ! instrument_attached; then
    echo "No Tarvik instrument attached: starting on the simulated instrument." >&2
    TARVIK_PORT=sim
    export TARVIK_PORT
fi
exec "$dir/tarvik" "$@"
