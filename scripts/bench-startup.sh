#!/usr/bin/env bash
# Whole-process start-up, measured side by side with hyperfine (offscreen):
# the program's start (start_probe window) against a bare Qt window of the
# same size (start_probe bare), in an empty folder and in a folder of
# 100000 results files; then the peak resident memory of each, median of
# RUNS runs of /usr/bin/time. Needs a build in build/ (./test.sh makes one).
#
#   scripts/bench-startup.sh            RUNS=21 by default
set -euo pipefail
cd "$(dirname "$0")/.."
probe="$PWD/build/bench/start_probe"
runs="${RUNS:-21}"
[ -x "$probe" ] || { echo "build first: $probe is missing" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty" "$work/many"
(cd "$work/many" && seq -f "r%06g.txt" 1 100000 | xargs touch)

peak_kib() {  # median peak RSS in KiB of RUNS runs of the command
  for _ in $(seq "$runs"); do /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; done |
    sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'
}

for folder in empty many; do
  echo "== start and quit, folder: $folder"
  (cd "$work/$folder" &&
   hyperfine -N --warmup 3 --runs "$runs" --export-json "$work/$folder.json" \
     "$probe bare" "$probe window" >/dev/null)
  python3 - "$work/$folder.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
med = {x["command"].split()[-1]: x["median"] * 1000 for x in r}
print("median bare %.1f ms, window %.1f ms, ratio %.2f" % (med["bare"], med["window"], med["window"] / med["bare"]))
PY
  bare=$(cd "$work/$folder" && peak_kib "$probe" bare)
  window=$(cd "$work/$folder" && peak_kib "$probe" window)
  echo "median peak memory bare ${bare} KiB, window ${window} KiB, difference $((window - bare)) KiB"
done
