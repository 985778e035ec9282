#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it with the
# repository's .clang-format; with --fix, formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}" 2>/tmp/tarvik-format.$$; then
    grep -E '^[^ ].*: (error|warning):' /tmp/tarvik-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
    rm -f /tmp/tarvik-format.$$
    echo "Run tools/check-format.sh --fix (or: cmake --build build --target format)." >&2
    exit 1
fi
rm -f /tmp/tarvik-format.$$
echo "formatting: ${#files[@]} files as .clang-format has them"
