#!/usr/bin/env bash
# Installs the Debian packages Tarvik needs.
#   ./setup.sh         what building, running and packaging the programs needs (build-essential
#                      brings dpkg-dev, whose dpkg-shlibdeps the package target uses)
#   ./setup.sh --test  that, and what the tests, fuzzing, benchmarks and the format check need
#                      (googletest, Google Benchmark, clang, qpdf, poppler, Xvfb)
#   ./setup.sh --windows  that, and what building and testing the Windows programs needs
#                      (MinGW-w64, Wine, NSIS, googletest's source; tools/windows/build.sh)
# Safe to run again: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev
  qt6-image-formats-plugins qt6-qpa-plugins libqt6svg6 libqt6multimedia6
  libgl-dev libxkbcommon-dev fonts-liberation
  file
)
test_packages=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  qpdf poppler-utils xvfb xauth
)

windows_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 nsis zip unzip xz-utils googletest xvfb xauth fonts-dejavu-core procps
)

case "${1:-}" in
  --test) packages+=("${test_packages[@]}") ;;
  --windows) packages+=("${test_packages[@]}" "${windows_packages[@]}") ;;
  "") ;;
  *) echo "usage: $0 [--test|--windows]" >&2; exit 2 ;;
esac

# One dpkg-query for the whole list: the packages it reports as installed are left out.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | awk '$NF == "installed" { print $1 }' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qx "$p" <<<"$installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
