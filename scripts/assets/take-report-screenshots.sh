#!/usr/bin/env bash
# Writes docs/screenshots/report-1366x768.png and report-1920x1080-scale2.png,
# the README's pictures of the session report: the whole screen under a
# virtual display (xvfb-run), the window started on samples/ten-thousand.txt
# and moved to the screen's top left, after "Все спины", with the report
# opened from the context menu beside it. Then report-comparison-*.png: the
# same, the report on its "Сравнение" page with all eight systems ticked,
# taken by build/tests/report_window/report_screenshot once every figure is
# in. Needs a build in build/ (with the target report_screenshot) and the
# packages xvfb, xdotool and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/build/ensure-packages.sh
ensure_packages "${ASSET_PACKAGES[@]}"
program=${1:-build/window/tarvik}

# One shot: screen size, QT_SCALE_FACTOR, output name.
shoot() {
  local screen=$1 scale=$2 out=$3
  xvfb-run -a -s "-screen 0 ${screen}x24" env QT_SCALE_FACTOR="$scale" bash -c '
    set -euo pipefail
    "$1" samples/ten-thousand.txt &
    pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    window=$(xdotool search --sync --name "^Tarvik modeller$" | head -n 1)
    sleep 1
    # Where a window manager would put it; a bare X server centres it.
    xdotool windowmove "$window" 0 0
    sleep 0.5
    # "Все спины", at its place in the window times the scale.
    xdotool mousemove --window "$window" $((228 * $2)) $((276 * $2)) click 1
    sleep 1
    # The context menu opens where the right button was pressed, its first
    # entry, "Отчёт о сессии…", just below and to the right.
    xdotool mousemove --window "$window" $((100 * $2)) $((250 * $2)) click 3
    sleep 0.5
    xdotool mousemove_relative $((30 * $2)) $((10 * $2)) click 1
    sleep 4  # the report, and luck measured in the background
    import -window root "$3"
  ' _ "$program" "$scale" "$out"
  echo "wrote $out: $(identify -format '%wx%h' "$out")"
}

shoot 1366x768 1 docs/screenshots/report-1366x768.png
shoot 1920x1080 2 docs/screenshots/report-1920x1080-scale2.png

# The comparison: screen size, QT_SCALE_FACTOR, output name.
shoot_comparison() {
  local screen=$1 scale=$2 out=$3
  xvfb-run -a -s "-screen 0 ${screen}x24" env QT_SCALE_FACTOR="$scale" \
    build/tests/report_window/report_screenshot samples "$out"
  echo "wrote $out: $(identify -format '%wx%h' "$out")"
}

shoot_comparison 1366x768 1 docs/screenshots/report-comparison-1366x768.png
shoot_comparison 1920x1080 2 docs/screenshots/report-comparison-1920x1080-scale2.png
