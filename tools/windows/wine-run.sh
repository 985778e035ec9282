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
  wineboot -i </dev/null >/dev/null 2>&1
fi
# Wine starts its services (services.exe, rpcss, plugplay, ...) with the first program of a
# session, and they inherit that program's output: ctest would wait for a test's output to close
# until the session ends. So the session is started here, its output elsewhere, unless this
# prefix's services already run (asking wineboot costs a second or two on a busy machine).
prefix=$(realpath -m "$WINEPREFIX")
services_running() {
  local pid env
  for pid in $(pgrep -x services.exe); do
    # The process may have ended since pgrep saw it.
    env=$({ tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | sed -n 's/^WINEPREFIX=//p')
    [ -n "$env" ] && [ "$(realpath -m "$env")" = "$prefix" ] && return 0
  done
  return 1
}
if ! services_running; then
  # A server that outlives each program by a minute, so that the next test finds the session up
  # (a no-op when a server runs, as tools/windows/run-tests.sh keeps one for the whole run).
  wineserver -p60 </dev/null >/dev/null 2>&1 || true
  wine wineboot </dev/null >/dev/null 2>&1
fi
# A program that crashes prints its backtrace and ends, rather than waiting for a click in Wine's
# crash dialog. (The registry reaches user.reg within half a minute: until then it is set again.)
if ! grep -q '^"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg" 2>/dev/null; then
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
fi
for dir in "${dlls[@]}"; do
  WINEPATH="${WINEPATH:+$WINEPATH;}Z:${dir//\//\\}"
done
export WINEPATH
# Wine leaves out the Linux environment's QT_* variables (they name Linux paths and plugins) and
# hands WINEQT_* on as QT_*. A program outside the program folder (the manual's layout tool, run
# by the build) takes the program folder's Qt plugins; without them Qt stops at its start.
if [ ${#dlls[@]} -gt 0 ] && [ -d "${dlls[0]}/platforms" ]; then
  export WINEQT_PLUGIN_PATH="Z:${dlls[0]//\//\\}"
fi
# Without a console window Qt would send test results and warnings to the debugger: to stdout and
# stderr instead.
export WINEQT_FORCE_STDERR_LOGGING=1
exec wine "$@"
