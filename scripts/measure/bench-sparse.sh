#!/usr/bin/env bash
# tarvik-report on a 32 GiB sparse file (a few results between holes), in
# both formats, timed with hyperfine: the holes are stepped over, not read,
# so each run takes a small fraction of a second where reading 32 GiB of NUL
# bytes took about a minute. Needs a build in build/ and a file system that
# keeps holes (ext4, xfs, btrfs, tmpfs).
#
#   scripts/measure/bench-sparse.sh            RUNS=10 by default
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/build/ensure-packages.sh
ensure_packages "${MEASURE_PACKAGES[@]}"
report="$PWD/build/cli/tarvik-report"
runs="${RUNS:-10}"
[ -x "$report" ] || { echo "build first: $report is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sparse="$work/sparse.txt"
truncate -s 32G "$sparse"
for offset in 0 $((8 << 30)) $((16 << 30)) $(((32 << 30) - 64)); do
  printf '\n12-05-33-0-17\n' | dd of="$sparse" bs=1 seek="$offset" conv=notrunc status=none
done
echo "file: $(stat -c %s "$sparse") bytes, $(du -k "$sparse" | cut -f1) KiB on disk"

hyperfine -N --warmup 1 --runs "$runs" --export-json "$work/times.json" \
  "$report --all $sparse" "$report --all --format plain $sparse" >/dev/null
python3 - "$work/times.json" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    command = " ".join(word.split("/")[-1] for word in r["command"].split())
    print("median %8.2f ms  max %8.2f ms  %s" % (r["median"] * 1000, r["max"] * 1000, command))
PY
