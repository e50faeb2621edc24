#!/usr/bin/env bash
# Writes data/screenshot.png, the picture the AppStream metainfo points at:
# the window under a virtual display (xvfb-run), started on samples/evening.txt,
# after "10 спинов" and "1 спин". Needs a build in build/ (./test.sh makes
# one) and the packages xvfb, xdotool and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/build/ensure-packages.sh
ensure_packages "${ASSET_PACKAGES[@]}"
program=${1:-build/window/tarvik}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$program"
fi

"$program" samples/evening.txt &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(xdotool search --sync --name '^Tarvik modeller$' | head -n 1)
sleep 1
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
click 252 228  # "10 спинов"
click 60 228   # "1 спин"
import -window "$window" data/screenshot.png
echo "wrote data/screenshot.png: $(identify -format '%wx%h' data/screenshot.png)"
