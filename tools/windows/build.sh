#!/usr/bin/env bash
# Cross-builds the Windows programs on Debian: tarvik.exe, tarvik-cli.exe and every test that runs
# on Windows, into build-windows/, and lays out the program folder build-windows/bin as on Linux
# (programs, the Qt and MinGW DLLs they import, the Qt plugins, Languages, Docs, Sounds,
# Drivers\Install, the banner).
#
#   tools/windows/build.sh [--programs] [-- NINJA_ARGS...]
#     --programs   the programs only, no tests
#
# Needs ./setup.sh --windows. Qt for MinGW comes from ../shared/toolchains/qt6-mingw-x86_64.tar.xz
# (or $TARVIK_QT_MINGW_TARBALL) and is unpacked once into the cache folder
# ${XDG_CACHE_HOME:-~/.cache}/tarvik-windows (or $TARVIK_WINDOWS_CACHE), beside googletest built
# with the same compiler from Debian's /usr/src/googletest.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${TARVIK_WINDOWS_BUILD:-$root/build-windows}
cache=${TARVIK_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvik-windows}
# ../shared beside the clone; from a git worktree, beside the main clone.
tarball=${TARVIK_QT_MINGW_TARBALL:-$root/../shared/toolchains/qt6-mingw-x86_64.tar.xz}
if [ -z "${TARVIK_QT_MINGW_TARBALL:-}" ] && [ ! -f "$tarball" ]; then
  common=$(git -C "$root" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
  [ -n "$common" ] && [ -f "$common/../../shared/toolchains/qt6-mingw-x86_64.tar.xz" ] \
    && tarball=$(cd "$common/../../shared/toolchains" && pwd)/qt6-mingw-x86_64.tar.xz
fi
jobs=${TARVIK_JOBS:-2}

with_tests=ON
while [ $# -gt 0 ]; do
  case "$1" in
    --programs) with_tests=OFF; shift ;;
    --) shift; break ;;
    *) echo "usage: $0 [--programs] [-- NINJA_ARGS...]" >&2; exit 2 ;;
  esac
done

for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-objdump cmake ninja; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run ./setup.sh --windows" >&2; exit 1; }
done

# Qt 6.4.2 (qtbase, qtsvg) built for MinGW-w64, unpacked once.
qt=$cache/qt6-mingw
if [ ! -f "$qt/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
  if [ ! -f "$tarball" ]; then
    cat >&2 <<MSG
Qt for MinGW is missing: $tarball
Take qt6-mingw-x86_64.tar.xz from the team's shared toolchains folder (../shared/toolchains beside
the repository), or build it on a Debian 12 machine with ../shared/toolchains/build-qt-mingw.sh
(about 40 minutes on 2 cores), then set TARVIK_QT_MINGW_TARBALL to its path or put it there.
MSG
    exit 1
  fi
  echo "Unpacking $tarball into $cache"
  rm -rf "$qt.partial" && mkdir -p "$qt.partial"
  tar -xJf "$tarball" -C "$qt.partial" --strip-components=1
  rm -rf "$qt" && mv "$qt.partial" "$qt"
fi
toolchain=$qt/lib/cmake/Qt6/qt.toolchain.cmake

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# googletest from Debian's source, built once with the same compiler.
gtest=$cache/googletest
if [ "$with_tests" = ON ] && [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  [ -d /usr/src/googletest ] || { echo "/usr/src/googletest is missing: run ./setup.sh --windows" >&2; exit 1; }
  rm -rf "$cache/googletest-build"
  cmake -S /usr/src/googletest -B "$cache/googletest-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt/mingw.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF \
    "${launcher[@]}" >/dev/null
  cmake --build "$cache/googletest-build" -- -j"$jobs" >/dev/null
  cmake --install "$cache/googletest-build" >/dev/null
  rm -rf "$cache/googletest-build"
fi

gtest_args=(-DTARVIK_WINDOWS_TESTS=OFF)
[ "$with_tests" = ON ] && gtest_args=(-DTARVIK_WINDOWS_TESTS=ON -DGTest_DIR="$gtest/lib/cmake/GTest")

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release -DTARVIK_BENCHMARKS=OFF "${gtest_args[@]}" "${launcher[@]}" >/dev/null
cmake --build "$build" -- -j"$jobs" "$@"

# The DLLs the programs, modules and plugins import, followed transitively; only those found in
# Qt's or the compiler's folders are copied (the rest belong to Windows). Tests are not followed:
# what only they import (Qt Test) is found in Qt's own folder when they run, and never shipped.
bin=$build/bin
search=("$qt/bin" "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")" /usr/x86_64-w64-mingw32/lib)
mkdir -p "$bin/platforms" "$bin/imageformats" "$bin/styles" "$bin/iconengines"
# The plugins Qt loads at run time: window system, styles, picture formats, SVG icons.
for plugin in platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll \
  imageformats/qjpeg.dll imageformats/qgif.dll imageformats/qico.dll imageformats/qsvg.dll \
  iconengines/qsvgicon.dll; do
  cp -u "$qt/plugins/$plugin" "$bin/$plugin"
done
"$here/copy-imported-dlls.sh" "$bin" "${search[@]}"
echo "Windows program folder: $bin"
