#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the fit shared between threads, old build against new, on the two
# scripts fit_threads_corpora.py writes (7,000 lines of made-up game dialogue
# and about 1 MB of English prose), fitting the built-in dictionary's slots:
#   1. Round after round, taking turns: the old build's fit (one thread) and
#      the new one's with --threads 1, 2 and 4; the least wall-clock and CPU
#      time of the rounds for each, the wall time of 2 and 4 threads as a
#      share of 1 thread's, and the new build's 1-thread CPU time as a share
#      of the old build's. Every run's figures (sizes, entries changed) must
#      be the same.
#   2. How soon the fit returns once another thread sets the cancel flag, at
#      a few points of the fit, with 1 and 4 threads (fit_benchmark
#      --cancel-after).
# The machine's load average is printed before each part: other work on the
# machine slows the threads that share the fit first. On a machine shared
# with other work, TV_MEASURE_CORES=N runs each round on the N cores that
# were idlest just before it (taskset), every run of the round on the same
# ones; TV_MEASURE_THREADS lists the thread counts (default "1 2 4"), so that
# N=2 with "1 2" measures two threads on two cores; TV_MEASURE_CANCEL=0
# leaves the cancel's part out.
# Usage: compressor/benchmarks/measure_fit_threads.sh OLD_BUILD NEW_BUILD
#        (Release builds with -DTV_BENCHMARKS=ON; rounds: TV_MEASURE_ROUNDS, 3)
set -euo pipefail
old="${1:?give the build folder from before the threads}/bin/fit_benchmark"
new="${2:?give the build folder with the threads}/bin/fit_benchmark"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$(dirname "${BASH_SOURCE[0]}")/fit_threads_corpora.py" "$work"

for text in game prose; do
  echo "== $text: $(wc -c <"$work/$text.txt") bytes, $(wc -l <"$work/$text.txt") lines; load $(cut -d' ' -f1-3 /proc/loadavg)"
  python3 - "$work/$text.txt" "${TV_MEASURE_ROUNDS:-3}" "$old" "$new" \
    "${TV_MEASURE_CORES:-0}" "${TV_MEASURE_THREADS:-1 2 4}" <<'PY'
import re, subprocess, sys, time
text, rounds, old, new = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
cores, counts = int(sys.argv[5]), [int(t) for t in sys.argv[6].split()]
runs = [("old", [old, text])] + [(f"new {t}", [new, text, "--threads", str(t)]) for t in counts]
wall = {name: [] for name, _ in runs}
cpu = {name: [] for name, _ in runs}
figures = {}

def idlest(count):
    def ticks():
        found = {}
        with open("/proc/stat") as stat:
            for line in stat:
                if line.startswith("cpu") and line[3].isdigit():
                    fields = [int(f) for f in line.split()[1:]]
                    found[int(line.split()[0][3:])] = (sum(fields), fields[3] + fields[4])
        return found
    before = ticks()
    time.sleep(1.0)
    after = ticks()
    share = {c: (after[c][1] - before[c][1]) / max(1, after[c][0] - before[c][0]) for c in after}
    return sorted(sorted(share, key=lambda c: -share[c])[:count])

for _ in range(rounds):
    pin = []
    if cores:
        chosen = idlest(cores)
        print(f"round on cores {','.join(map(str, chosen))}")
        pin = ["taskset", "-c", ",".join(map(str, chosen))]
    for name, command in runs:
        command = pin + command
        started = time.monotonic()
        line = subprocess.run(command, check=True, capture_output=True, text=True).stdout.strip()
        elapsed = time.monotonic() - started
        cpu[name].append(float(re.search(r"fit CPU ([0-9.]+) s", line).group(1)))
        found = re.search(r"fit wall ([0-9.]+) s", line)
        wall[name].append(float(found.group(1)) if found else elapsed)
        figures[name] = re.sub(r"; fit CPU.*", "", line)
print(f"figures: {figures['old']}")
if len(set(figures.values())) != 1:
    sys.exit(f"the runs' figures differ: {figures}")
for name, _ in runs:
    print(f"{name:6}: wall {min(wall[name]):.3f} s, CPU {min(cpu[name]):.3f} s at least "
          f"(walls {' '.join(f'{w:.3f}' for w in wall[name])}; "
          f"CPUs {' '.join(f'{c:.3f}' for c in cpu[name])})")
print("old wall is the process's, reading the file included")
for t in counts[1:]:
    print(f"wall of {t} threads / 1 thread: {min(wall[f'new {t}']) / min(wall['new 1']):.3f}")
print(f"CPU of 1 thread, new / old: {min(cpu['new 1']) / min(cpu['old']):.3f}")
PY
done

[[ "${TV_MEASURE_CANCEL:-1}" == 1 ]] || exit 0
echo "== cancel, prose; load $(cut -d' ' -f1-3 /proc/loadavg)"
for threads in 1 4; do
  for after in 50 250 750 1250; do
    echo -n "threads $threads, cancel after $after ms: "
    most=""
    for _ in 1 2 3; do
      line="$("$new" "$work/prose.txt" --threads "$threads" --cancel-after "$after" | head -1)"
      ms="$(sed -n 's/.*returned \([0-9.]*\) ms after.*/\1/p' <<<"$line")"
      [[ -n "$ms" ]] || { echo "$line"; continue 2; }
      if [[ -z "$most" ]] || awk "BEGIN{exit !($ms > $most)}"; then most="$ms"; fi
    done
    echo "${line%%;*}; returned at most $most ms after the flag was set (the most of 3 runs)"
  done
done
