#!/usr/bin/env bash
# tarvik-report on a folder of many empty results files, in every output
# mode: elapsed, user and system time and peak resident memory from
# /usr/bin/time -v, the output thrown away. Files are reported as they are
# read, so memory stays flat however many there are. Needs a build in build/.
#
#   scripts/measure/bench-folder.sh            FILES=100000 by default
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/build/ensure-packages.sh
ensure_packages "${MEASURE_PACKAGES[@]}"
report="$PWD/build/cli/tarvik-report"
files="${FILES:-100000}"
[ -x "$report" ] || { echo "build first: $report is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder"
(cd "$work/folder" && seq -f "%06g.txt" 1 "$files" | xargs touch)
echo "folder: $files empty results files"

for mode in "" "--json" "--luck 0" "--ledger" "--fairness" "--fairness --json" \
  "--compare --luck 0" "--compare --luck 0 --json"; do
  # shellcheck disable=SC2086  # the mode is words
  /usr/bin/time -v "$report" $mode "$work/folder" >/dev/null 2>"$work/time.txt" || true
  awk -v mode="${mode:-(text)}" '
    /Elapsed \(wall clock\)/ { wall = $NF }
    /User time/ { user = $NF }
    /System time/ { sys = $NF }
    /Maximum resident set size/ { rss = $NF }
    END { printf "%-28s wall %8s  user %6ss  sys %6ss  peak %6.1f MB\n",
          mode, wall, user, sys, rss / 1024 }' "$work/time.txt"
done
