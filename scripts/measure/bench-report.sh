#!/usr/bin/env bash
# tarvik-report on whole records, as a user runs it: a record of 1000000
# results in the "20, 30, 27, ..." form of other tools, read with
# --format plain --all and summarised (--luck 0), timed with hyperfine beside
# `tarvik-report --version` (the program's start alone); then the peak
# resident memory of both, median of RUNS runs of /usr/bin/time, and their
# difference. Needs a build in build/ (./test.sh makes one).
#
#   scripts/measure/bench-report.sh            RUNS=21 by default
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/build/ensure-packages.sh
ensure_packages "${MEASURE_PACKAGES[@]}"
report="$PWD/build/cli/tarvik-report"
runs="${RUNS:-21}"
[ -x "$report" ] || { echo "build first: $report is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
record="$work/record.txt"
# One result 0 to 36 after another, 20 a line, from a fixed seed.
awk 'BEGIN { srand(1); for (i = 1; i <= 1000000; i++)
       printf "%d%s", int(rand() * 37), (i % 20 == 0 ? "\n" : ", ") }' >"$record"
echo "record: 1000000 results, $(stat -c %s "$record") bytes"

hyperfine -N --warmup 3 --runs "$runs" --export-json "$work/times.json" \
  "$report --version" "$report --luck 0 --all --format plain $record" >/dev/null
python3 - "$work/times.json" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print("median %7.2f ms  %s" % (r["median"] * 1000, r["command"].split("/")[-1]))
PY

peak_kib() {  # median peak RSS in KiB of RUNS runs of the command
  for _ in $(seq "$runs"); do /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; done |
    sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'
}
start=$(peak_kib "$report" --version)
whole=$(peak_kib "$report" --luck 0 --all --format plain "$record")
echo "median peak memory: start ${start} KiB, record ${whole} KiB, difference $((whole - start)) KiB"
