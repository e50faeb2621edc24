#!/usr/bin/env bash
# Runs clang-tidy, with the checks of the repository's .clang-tidy, on the
# program's own sources (core/, analysis/, cli/, window/, report_window/;
# not the tests) as BUILD_DIR compiles them, and fails on any finding.
# BUILD_DIR must hold compile_commands.json (the top CMakeLists.txt asks
# CMake for it) and its generated files (version.h, Qt's moc and ui output):
# run it after building. TIDY_JOBS sets the parallel runs (default: nproc).
set -euo pipefail
build=${1:?usage: check-tidy.sh BUILD_DIR}
cd "$(dirname "$0")/../.."
root=$(pwd -P)
build=$(cd "$build" && pwd -P)
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-tidy: $build/compile_commands.json is missing; configure with CMake first" >&2
  exit 1
fi
runner=$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$runner" ] || [ -z "$tidy" ]; then
  echo "check-tidy: clang-tidy (with run-clang-tidy) is not installed" >&2
  exit 1
fi
# The sources, as compile_commands.json names them: absolute paths.
escaped_root=$(printf '%s' "$root" | sed 's/[].[^$*+?(){}|\\]/\\&/g')
pattern="^$escaped_root/(core|analysis|cli|window|report_window)/.*\\.cc\$"
start=$(date +%s)
# run-clang-tidy echoes each clang-tidy command line, always in colour, and
# clang counts the warnings it suppressed in system headers; only the
# findings are shown, as plain text.
set +e
"$runner" -clang-tidy-binary "$tidy" -p "$build" -j "${TIDY_JOBS:-$(nproc)}" -quiet "$pattern" 2>&1 |
  sed -u 's/\x1b\[[0-9;]*m//g' |
  grep --line-buffered -v -E "^[^ ]*clang-tidy[^ ]* |^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.\$"
status=${PIPESTATUS[0]}
set -e
echo "check-tidy: $(($(date +%s) - start)) s"
if [ "$status" -ne 0 ]; then
  echo "check-tidy: clang-tidy found the faults above (checks in .clang-tidy)" >&2
  exit 1
fi
echo "check-tidy: no findings"
