#!/usr/bin/env bash
# The Windows stage of ./test.sh: cross-builds the core, the analysis,
# tarvik-report and their tests for 64-bit Windows with MinGW-w64 and runs
# the tests under Wine. Exits non-zero when a build step or a test fails.
#
# Wine runs in a prefix of its own under the build folder, set up once
# (about ten seconds) with no dialog: no display is given to it, and the
# Mono and Gecko installers are switched off. The wine server started here is
# stopped on the way out.
#
# TARVIK_SKIP_WINDOWS=1 skips the stage, for a quick local run only.
# Usage: scripts/build/test-windows.sh [BUILD_FOLDER]   (build-windows by default)
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ "${TARVIK_SKIP_WINDOWS:-0}" = 1 ]; then
  echo "== Windows stage SKIPPED (TARVIK_SKIP_WINDOWS=1)"
  exit 0
fi

source scripts/build/ensure-packages.sh
ensure_packages "${WINDOWS_CHECK_PACKAGES[@]}"

build=${1:-build-windows}
jobs=$(nproc)
start=$SECONDS
wine_dir=/usr/lib/wine
[ -x "$wine_dir/wine64" ] || wine_dir=$(dirname "$(command -v wine64)")

mkdir -p "$build"
export WINEPREFIX="$PWD/$build/wine-prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
trap '"$wine_dir/wineserver" -k 2>/dev/null || true' EXIT

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== Setting up Wine in $WINEPREFIX"
  "$wine_dir/wine64" wineboot -i
  "$wine_dir/wineserver" -w
fi

echo "== Cross-building for Windows (MinGW-w64)"
cmake -G Ninja -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DTARVIK_BUILD_TESTS=ON -DTARVIK_BUILD_UI=OFF -DTARVIK_BUILD_BENCH=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$wine_dir/wine64"
cmake --build "$build" -j "$jobs"

echo "== Windows tests under Wine ($("$wine_dir/wine64" --version))"
# Verbose, so the log names every test that passed under Wine.
ctest --test-dir "$build" --output-on-failure -V -j "$jobs"

echo "== Windows stage passed in $((SECONDS - start)) s"
