#!/usr/bin/env bash
# Writes docs/screenshots/report-comparison-1366x768.png, the README's picture of the report: the
# comparison of every system on samples/ten-thousand.txt, on a virtual
# 1366 x 768 screen (QT_SCALE_FACTOR passes through); with a second argument
# "session", the session page instead. Needs a build in build/ with the
# target report_screenshot, and the package xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/build/ensure-packages.sh
ensure_packages "${ASSET_PACKAGES[@]}"
out=${1:-docs/screenshots/report-comparison-1366x768.png}
exec xvfb-run -a -s "-screen 0 1366x768x24" build/tests/report_window/report_screenshot samples "$out" ${2:-}
