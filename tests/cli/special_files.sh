#!/usr/bin/env bash
# Saving over device nodes, a FIFO and links to them: tarvik-cli must exit 1 with
# "<path>: not a regular file" and leave each one what it was. The device nodes are made on a
# tmpfs in a private mount namespace, never in the real /dev, so this runs as root (as CI does)
# and is skipped (77) where that is not allowed.
set -u
cli="$1"

if [ "${TARVIK_SPECIAL_INNER:-}" != 1 ]; then
    if unshare -m --propagation private true 2>/dev/null; then
        TARVIK_SPECIAL_INNER=1 exec unshare -m --propagation private bash "$0" "$@"
    fi
fi

work=$(mktemp -d)
dev="$work/dev"
mkdir "$dev"
cleanup() {
    umount "$dev" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
if ! mount -t tmpfs -o size=64k,mode=0755 tmpfs "$dev" 2>/dev/null \
    || ! mknod "$dev/null" c 1 3 2>/dev/null || ! mknod "$dev/full" c 1 7 2>/dev/null; then
    echo "SKIP: cannot mount a tmpfs with device nodes here (needs root)"
    exit 77
fi
mkfifo "$dev/fifo.csv"
ln -s full "$dev/link-to-full"
ln -s fifo.csv "$dev/link-to-fifo"

fail() {
    echo "FAIL: $*"
    exit 1
}

printf '180.5\n190.25\n201\n' > "$work/values.txt"
before=$(ls -l "$dev")
for name in null full fifo.csv link-to-full link-to-fifo; do
    for save in "vlc-table $dev/$name" "project create $dev/$name --values $work/values.txt"; do
        # shellcheck disable=SC2086 # the command's words
        timeout 10 "$cli" --locale en_US $save 2>"$work/stderr"
        rc=$?
        [ "$rc" = 1 ] || fail "$save: exit status $rc, expected 1"
        [ "$(cat "$work/stderr")" = "tarvik-cli: $dev/$name: not a regular file" ] \
            || fail "$save: message: $(cat "$work/stderr")"
    done
done
[ "$(ls -l "$dev")" = "$before" ] || fail "the folder changed: $(ls -l "$dev")"
[ -c "$dev/null" ] && [ -c "$dev/full" ] && [ -p "$dev/fifo.csv" ] || fail "a special file was replaced"
echo "ok"
