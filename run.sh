#!/usr/bin/env bash
# Installs what is missing, builds the program, and opens its window with
# samples/ as the current folder, so the file chooser lists the sample files.
set -euo pipefail
cd "$(dirname "$0")"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Run it from a desktop session, or under a virtual one: xvfb-run ./run.sh" >&2
  exit 1
fi

source scripts/build/ensure-packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"

cmake -G Ninja -S . -B build-app -DCMAKE_BUILD_TYPE=Release \
  -DTARVIK_BUILD_TESTS=OFF -DTARVIK_BUILD_BENCH=OFF -DTARVIK_BUILD_UI=ON >/dev/null
cmake --build build-app --target tarvik

cd samples
exec ../build-app/window/tarvik
