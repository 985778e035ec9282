#!/bin/sh
# Gives the users of this computer access to the Tarvik instrument's serial port.
# The instrument's USB serial bridge is served by the kernel's ftdi_sio driver; what is missing
# on a fresh system is only the permission to open its tty. This installs a udev rule that
# grants it to the user at the desk (uaccess) and to the plugdev group (70-tarvik.rules beside
# this script, which the Debian package installs too), then reloads udev.
set -eu

rule_file=/etc/udev/rules.d/70-tarvik.rules
rule_source="$(dirname "$(readlink -f "$0")")/70-tarvik.rules"

if [ "$(id -u)" -ne 0 ]; then
    # Ask for administrator rights the desktop way; fall back to sudo in a terminal.
    if command -v pkexec >/dev/null 2>&1; then
        exec pkexec "$(readlink -f "$0")"
    fi
    exec sudo "$(readlink -f "$0")"
fi

install -m 0644 "$rule_source" "$rule_file"
if command -v udevadm >/dev/null 2>&1; then
    udevadm control --reload-rules
    udevadm trigger --subsystem-match=tty --action=add
fi
echo "Installed $rule_file. Unplug the instrument and plug it in again."
