#!/usr/bin/env bash
# Copies into FOLDER every DLL that its programs and DLLs import, followed through each copied
# DLL in turn, from the first SEARCH_DIR that has it. A DLL no SEARCH_DIR has belongs to Windows
# and is left out. Used for the program folder (from Qt's and the compiler's folders) and for
# the installer's copy of it (from the program folder).
#   copy-imported-dlls.sh FOLDER SEARCH_DIR...
set -euo pipefail
folder=$1
shift
declare -A seen=()
queue=()
while IFS= read -r -d '' f; do queue+=("$f"); done < <(find "$folder" -name '*.exe' -print0 -o -name '*.dll' -print0)
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r dll; do
    key=${dll,,}
    [ -n "${seen[$key]:-}" ] && continue
    seen[$key]=1
    for dir in "$@"; do
      if [ -f "$dir/$dll" ]; then
        [ "$dir/$dll" -ef "$folder/$dll" ] || cp -u "$dir/$dll" "$folder/$dll"
        queue+=("$folder/$dll")
        break
      fi
    done
  done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
