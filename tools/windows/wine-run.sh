#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: the build's and ctest's emulator.
#   wine-run.sh [--dlls FOLDER]... PROGRAM.exe [ARGS...]
# Each FOLDER (the program folder, Qt's DLLs) goes on Wine's DLL search path.
# WINEPREFIX defaults to build-windows/wineprefix beside this tree's build; it is made on first
# use (tools/windows/run-tests.sh makes it once before running tests in parallel).
set -euo pipefail
dlls=()
while [ "${1:-}" = --dlls ]; do
  dlls+=("$2")
  shift 2
done
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/../../build-windows/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
fi
for dir in "${dlls[@]}"; do
  WINEPATH="${WINEPATH:+$WINEPATH;}Z:${dir//\//\\}"
done
export WINEPATH
# Tests lie outside the program folder: Qt finds its plugins (platforms, styles) there.
if [ -z "${QT_PLUGIN_PATH:-}" ] && [ ${#dlls[@]} -gt 0 ] && [ -d "${dlls[0]}/platforms" ]; then
  export QT_PLUGIN_PATH="Z:${dlls[0]//\//\\}"
fi
exec wine "$@"
