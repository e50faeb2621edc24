#!/usr/bin/env bash
# Whole-process start-up, measured side by side (offscreen): the program's
# start (start_probe) against a bare Qt window of the same size in a program
# that links only Qt Widgets (bare_start_probe) and against that bare window
# showing one label in the window's font (bare_start_probe label), in an
# empty folder and in a folder of 100000 results files.
#
# First hyperfine's figures for the three commands; then RUNS rounds that
# start the three one after another, in a changing order, each timed and its
# peak resident memory taken from wait4(): the medians of the per-round
# ratios and differences are the side-by-side figures. Needs a build in
# build/ (./test.sh makes one).
#
# On a shared machine the times move by a third between runs; with
# INSTRUCTIONS=1 (and valgrind installed) each command also runs once under
# callgrind in the empty folder, whose count of instructions executed is the
# same on every run, and which tells where they go.
#
#   scripts/measure/bench-startup.sh            RUNS=21 by default
#   INSTRUCTIONS=1 scripts/measure/bench-startup.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/build/ensure-packages.sh
ensure_packages "${MEASURE_PACKAGES[@]}"
window="$PWD/build/bench/start_probe"
bare="$PWD/build/bench/bare_start_probe"
runs="${RUNS:-21}"
for probe in "$window" "$bare"; do
  [ -x "$probe" ] || { echo "build first: $probe is missing" >&2; exit 1; }
done
# The three commands, by the names the figures use.
declare -A command=([bare]="$bare" [label]="$bare label" [window]="$window")
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty" "$work/many"
(cd "$work/many" && seq -f "r%06g.txt" 1 100000 | xargs touch)

for folder in empty many; do
  echo "== start and quit, folder: $folder"
  (cd "$work/$folder" &&
   hyperfine -N --warmup 3 --runs "$runs" --export-json "$work/$folder.json" \
     -n bare "${command[bare]}" -n label "${command[label]}" -n window "${command[window]}" >/dev/null)
  python3 -I - "$work/$folder.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
med = {x["command"]: x["median"] * 1000 for x in r}
print("hyperfine medians: bare %.1f ms, label %.1f ms, window %.1f ms; window/bare %.2f, window/label %.2f"
      % (med["bare"], med["label"], med["window"], med["window"] / med["bare"], med["window"] / med["label"]))
PY
  # -I: the folder of 100000 files is not on Python's module path, so the
  # script's own memory, a forked child's floor, stays small.
  (cd "$work/$folder" && python3 -I - "$window" "$bare" "$runs" <<'PY'
import os, statistics, subprocess, sys, time
window, bare, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
kinds = ["bare", "label", "window"]
commands = {"bare": [bare], "label": [bare, "label"], "window": [window]}

def run(kind):
    start = time.perf_counter()
    # Started by fork(), not the vfork() Python prefers: the peak wait4()
    # reports for a child is never below what the child's memory was when it
    # started the program, and a vfork() child's memory is this script's.
    child = subprocess.Popen(commands[kind], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             preexec_fn=lambda: None)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    child.returncode = status
    if status != 0: sys.exit("%s failed: %d" % (" ".join(commands[kind]), status))
    # wall ms, peak KiB, processor ms (user and system)
    return elapsed * 1000, usage.ru_maxrss, (usage.ru_utime + usage.ru_stime) * 1000

for kind in kinds: run(kind)  # warm the caches
import resource
floor = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
print("(a forked child's peak is at least this script's memory at the fork, at most %d KiB)" % floor)
rounds = []
for i in range(runs):
    order = kinds[i % 3:] + kinds[:i % 3]
    rounds.append({kind: run(kind) for kind in order})
med = lambda xs: statistics.median(xs)
for kind in kinds:
    print("pairs: %-6s median %.1f ms (processor %.1f ms), peak %d KiB"
          % (kind, med([r[kind][0] for r in rounds]), med([r[kind][2] for r in rounds]),
             med([r[kind][1] for r in rounds])))
# The label beside the bare window is what showing any text in the window's
# face costs, the floor under the window's own figures.
for kind, base in [("window", "bare"), ("window", "label"), ("label", "bare")]:
    ratio = med([r[kind][0] / r[base][0] for r in rounds])
    cpu = med([r[kind][2] / r[base][2] for r in rounds])
    extra = med([r[kind][1] - r[base][1] for r in rounds])
    print("pairs: %-6s beside %-5s median ratio %.2f (processor %.2f), median peak memory above it %d KiB (%.1f MiB), %d rounds"
          % (kind, base, ratio, cpu, extra, extra / 1024, runs))
PY
  )
done

if [ "${INSTRUCTIONS:-0}" = 1 ]; then
  echo "== instructions executed, start and quit, folder: empty (callgrind)"
  for kind in bare label window; do
    (cd "$work/empty" &&
     valgrind --tool=callgrind --callgrind-out-file="$work/$kind.callgrind" ${command[$kind]} \
       >/dev/null 2>"$work/$kind.log")
    grep -o 'Collected : [0-9]*' "$work/$kind.log" | awk -v k="$kind" '{print k, $3}'
  done | awk '{n[$1]=$2; print} END {printf "window/bare %.2f, window/label %.2f\n", n["window"]/n["bare"], n["window"]/n["label"]}'
  echo "-- where they go (inclusive, the window):"
  callgrind_annotate --inclusive=yes "$work/window.callgrind" 2>/dev/null |
    grep -E 'FcInitLoadConfigAndFonts|populateFontDatabase|QFontDatabase::hasFamily|TForm1::(AddStatisticsFields|AddOpenFileButton|AddSpinButtons|AddHistoryList|AddFileChooser|AddCaptions)\(|QWidgetRepaintManager::paintAndFlush|_dl_start |QApplication::QApplication|QApplication::~QApplication' |
    sed -E 's/ \[.*//; s/\?\?\?://'
  echo "-- the bare window's fontconfig set-up (Qt's font database, at quit):"
  callgrind_annotate --inclusive=yes "$work/bare.callgrind" 2>/dev/null |
    grep -E 'FcInitLoadConfigAndFonts|QFontconfigDatabase::~QFontconfigDatabase|_dl_start ' | sed -E 's/ \[.*//; s/\?\?\?://'
fi
