#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, and runs every
# test: the full suite and clang-tidy's checks, the
# installed files and the Debian package (scripts/build/test-install.sh), the core
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer, the
# core with classic record locks (as on macOS and the BSDs), the Windows
# build under Wine (scripts/build/test-windows.sh), and the fuzz targets of both
# readers for FUZZ_SECONDS each (30 by default). Exits non-zero on the first
# failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/build/ensure-packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${INSTALL_CHECK_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

echo "== Formatting (clang-format)"
scripts/build/check-format.sh

jobs=$(nproc)

echo "== Build and test (Release)"
cmake -G Ninja -S . -B build -DCMAKE_BUILD_TYPE=Release \
  -DTARVIK_BUILD_TESTS=ON -DTARVIK_BUILD_UI=ON -DTARVIK_BUILD_BENCH=ON
cmake --build build -j "$jobs"
scripts/build/check-package-lists.sh build
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Static checks (clang-tidy)"
scripts/build/check-tidy.sh build

echo "== Installed files and the Debian package"
scripts/build/test-install.sh build

echo "== Core tests under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -G Ninja -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTARVIK_SANITIZE=ON \
  -DTARVIK_BUILD_UI=OFF -DTARVIK_BUILD_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== Core tests with classic record locks instead of open-file-description locks"
cmake -G Ninja -S . -B build-no-ofd -DCMAKE_BUILD_TYPE=Release -DTARVIK_NO_OFD_LOCKS=ON \
  -DTARVIK_BUILD_UI=OFF -DTARVIK_BUILD_BENCH=OFF
cmake --build build-no-ofd -j "$jobs" --target core_tests
ctest --test-dir build-no-ofd --output-on-failure -j "$jobs" -L core_tests

scripts/build/test-windows.sh build-windows

echo "== Fuzzing the two readers (the window's rules, the plain format) for ${FUZZ_SECONDS:-30} s each"
cmake -G Ninja -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTARVIK_BUILD_FUZZ=ON -DTARVIK_BUILD_TESTS=OFF -DTARVIK_BUILD_UI=OFF -DTARVIK_BUILD_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target reader_fuzz plain_fuzz
for target in reader_fuzz plain_fuzz; do
  corpus=build-fuzz/corpus-$target
  mkdir -p "$corpus"
  cp samples/*.txt "$corpus"/ 2>/dev/null || true
  ./build-fuzz/fuzz/$target -max_total_time="${FUZZ_SECONDS:-30}" -max_len=4096 -print_final_stats=1 "$corpus"
done

echo "== The package lists against every build above"
builds=(build --checks build-sanitize --checks build-no-ofd --checks build-fuzz)
[ -f build-windows/CMakeCache.txt ] && builds+=(--checks build-windows)
scripts/build/check-package-lists.sh "${builds[@]}"

echo "All tests passed."
