#!/bin/sh
# Gives the users of this computer access to the Tarvik instrument's serial port.
# The instrument's USB serial bridge is served by the kernel's ftdi_sio driver; what is missing
# on a fresh system is only the permission to open its tty. This installs a udev rule that
# grants it to the user at the desk (uaccess) and to the plugdev group, as the Debian package's
# rule does, then reloads udev.
set -eu

rule_file=/etc/udev/rules.d/70-tarvik.rules
rule='SUBSYSTEM=="tty", ATTRS{product}=="Tarvik USB device", MODE="0660", GROUP="plugdev", TAG+="uaccess"'

if [ "$(id -u)" -ne 0 ]; then
    # Ask for administrator rights the desktop way; fall back to sudo in a terminal.
    if command -v pkexec >/dev/null 2>&1; then
        exec pkexec "$(readlink -f "$0")"
    fi
    exec sudo "$(readlink -f "$0")"
fi

printf '# Tarvik measuring instrument (FTDI USB serial bridge)\n%s\n' "$rule" > "$rule_file"
chmod 0644 "$rule_file"
if command -v udevadm >/dev/null 2>&1; then
    udevadm control --reload-rules
    udevadm trigger --subsystem-match=tty --action=add
fi
echo "Installed $rule_file. Unplug the instrument and plug it in again."
