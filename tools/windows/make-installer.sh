#!/usr/bin/env bash
# Builds the Windows installer and the portable zip from the Windows program folder that
# tools/windows/build.sh laid out (build-windows/bin):
#   tarvik-<version>-setup-x64.exe   NSIS, deploy/windows/tarvik.nsi
#   tarvik-<version>-portable-x64.zip  the same program folder without the installed mark, so
#                                      its settings stay beside the program
# The version is the CMake project's version of that build.
#
#   tools/windows/make-installer.sh [OUT_DIR]     (default: build-windows)
#
# Only the programs, their modules, the Qt plugins they load, the DLLs these import, and the
# folders the program reads are shipped: not the tests, nor what they need (the test
# ftd2xx.dll, Qt Test), nor Linux's driver files, nor settings a test run left in bin.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${TARVIK_WINDOWS_BUILD:-$root/build-windows}
out=${1:-$build}
bin=$build/bin
mkdir -p "$out"
out=$(cd "$out" && pwd)

for tool in makensis zip x86_64-w64-mingw32-objdump x86_64-w64-mingw32-strip; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run ./setup.sh --windows" >&2; exit 1; }
done
[ -f "$bin/tarvik.exe" ] && [ -f "$build/CMakeCache.txt" ] \
  || { echo "no Windows program in $bin: run tools/windows/build.sh --programs first" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ $version =~ ^[0-9]+(\.[0-9]+){0,3}$ ]] || { echo "no project version in $build/CMakeCache.txt" >&2; exit 1; }
# Four numbers for the version resource: 5.01 -> 5.1.0.0.
IFS=. read -ra parts <<<"$version"
quad=
for i in 0 1 2 3; do quad+="${quad:+.}$((10#${parts[$i]:-0}))"; done

# The program folder as shipped.
package=$build/package
stage=$package/Tarvik-$version
rm -rf "$package"
mkdir -p "$stage"
shipped=(tarvik.exe tarvik-cli.exe tarvik-pictures.dll tarvik-sound.dll logo.jpg Languages Docs Sounds
  platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qjpeg.dll imageformats/qgif.dll
  imageformats/qico.dll imageformats/qsvg.dll iconengines/qsvgicon.dll)
for item in "${shipped[@]}"; do
  if [ -e "$bin/$item" ]; then
    mkdir -p "$(dirname "$stage/$item")"
    cp -r "$bin/$item" "$stage/$item"
  elif [ "$item" = tarvik.exe ] || [ "$item" = tarvik-cli.exe ]; then
    echo "$bin/$item is missing" >&2
    exit 1
  fi
done
# The DLLs these import, followed transitively, as far as the program folder has them (the rest
# belong to Windows).
"$here/copy-imported-dlls.sh" "$stage" "$bin"

# Debug information is no use to a user: the MinGW runtime and Qt DLLs carry tens of MB of it.
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-debug {} +

# The uninstaller removes exactly these files and then the folders, deepest first, when empty.
list=$package/installed-files.nsh
{
  echo "; Made by tools/windows/make-installer.sh: the files and folders the installer puts in \$INSTDIR."
  (cd "$stage" && find . -type f | LC_ALL=C sort) | while IFS= read -r f; do
    f=${f#./}; f=${f//\//\\}; printf 'Delete "$INSTDIR\\%s"\n' "${f//\$/\$\$}"
  done
  (cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while IFS= read -r d; do
    d=${d#./}; d=${d//\//\\}; printf 'RMDir "$INSTDIR\\%s"\n' "${d//\$/\$\$}"
  done
} >"$list"

installer=$out/tarvik-$version-setup-x64.exe
makensis -V2 -DVERSION="$version" -DVERSION_QUAD="$quad" -DSTAGE="$stage" -DFILE_LIST="$list" \
  -DOUT_FILE="$installer" "$root/deploy/windows/tarvik.nsi"

zipfile=$out/tarvik-$version-portable-x64.zip
rm -f "$zipfile"
(cd "$package" && zip -qr -9 "$zipfile" "Tarvik-$version")

echo "Installer:    $installer ($(du -k "$installer" | cut -f1) KiB)"
echo "Portable zip: $zipfile ($(du -k "$zipfile" | cut -f1) KiB)"
