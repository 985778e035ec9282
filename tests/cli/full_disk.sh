#!/usr/bin/env bash
# Saving a project over an existing one on a disk that is really full: tarvik-cli must exit 1
# with the system's reason, and the existing file must stay as it was, with no temporary file
# left beside it. Needs a small tmpfs, so it runs as root (as CI does) and is skipped (77)
# where mounting is not allowed.
set -u
cli="$1"

# A private mount namespace: the tmpfs goes away with this script, however it ends.
if [ "${TARVIK_FULL_DISK_INNER:-}" != 1 ]; then
    if unshare -m --propagation private true 2>/dev/null; then
        TARVIK_FULL_DISK_INNER=1 exec unshare -m --propagation private bash "$0" "$@"
    fi
fi

work=$(mktemp -d)
disk="$work/disk"
mkdir "$disk"
cleanup() {
    umount "$disk" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
if ! mount -t tmpfs -o size=512k tmpfs "$disk" 2>/dev/null; then
    echo "SKIP: cannot mount a tmpfs here (needs root)"
    exit 77
fi

fail() {
    echo "FAIL: $*"
    exit 1
}

printf '180.5\n190.25\n201\n' > "$work/old-values.txt"
seq 1 20000 | awk '{ printf "%d.5\n", $1 % 13000 }' > "$work/new-values.txt"

"$cli" --locale en_US project create "$disk/old.tPRJ" --values "$work/old-values.txt" --machine-id "Press 7" \
    || fail "the first save did not work"
cp "$disk/old.tPRJ" "$work/old.copy"

# Fill the disk, then free a few KiB: less than the new project needs (160 KB of values).
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
truncate -s -8k "$disk/filler"

"$cli" --locale en_US project create "$disk/old.tPRJ" --values "$work/new-values.txt" 2>"$work/stderr"
rc=$?
[ "$rc" = 1 ] || fail "exit status $rc on a full disk, expected 1"
grep -q "^tarvik-cli: $disk/old.tPRJ: No space left on device$" "$work/stderr" \
    || fail "message: $(cat "$work/stderr")"
[ "$(wc -l < "$work/stderr")" = 1 ] || fail "more than one line: $(cat "$work/stderr")"
cmp -s "$disk/old.tPRJ" "$work/old.copy" || fail "old.tPRJ changed ($(stat -c %s "$disk/old.tPRJ") bytes)"
left=$(ls -A "$disk" | grep -v -x -e old.tPRJ -e filler)
[ -z "$left" ] || fail "left in the folder: $left"
"$cli" --locale en_US project show "$disk/old.tPRJ" | grep -q '"values":\[180.5,190.25,201\]' \
    || fail "old.tPRJ does not read back"

# With room again the same save works.
rm "$disk/filler"
"$cli" --locale en_US project create "$disk/old.tPRJ" --values "$work/new-values.txt" \
    || fail "the save with room did not work"
echo "ok"
