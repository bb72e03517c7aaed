#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures what the fit's cancel checks cost and how often they come, on one
# megabyte of English that no one here wrote: the quotations of Debian's
# fortunes package, filtered to characters with game codes as
# measure_codes.sh does, cut at the last line end before 1 MiB, fitted with
# the built-in dictionary's slots.
#   1. The fit's CPU time with a build from before the checks (OLD_BUILD)
#      and with the checks (NEW_BUILD), taking turns round after round; the
#      ratio is taken within each round, and the median of the rounds' ratios
#      printed beside the least CPU time of each. The two builds' figures
#      (sizes, entries changed) must be the same.
#   2. The longest wall-clock time between two checks of the cancel flag, in
#      both encodings (fit_benchmark --check-intervals).
#   3. How long the fit takes to return once the flag is set from another
#      thread while it indexes, prunes and swaps (fit_benchmark
#      --cancel-after).
# Usage: compressor/benchmarks/measure_fit_cancel.sh OLD_BUILD NEW_BUILD
#        (Release builds with -DTV_BENCHMARKS=ON; rounds: TV_MEASURE_ROUNDS, 5)
set -euo pipefail
old="${1:?give the build folder from before the checks}/bin/fit_benchmark"
new="${2:?give the build folder with the checks}/bin/fit_benchmark"
source "$(dirname "${BASH_SOURCE[0]}")/english_quotations.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

tv_english_quotations "$work/all.txt"
tv_english_megabyte "$work/all.txt" "$work/english.txt"
echo "== $(wc -c <"$work/english.txt") bytes, $(wc -l <"$work/english.txt") lines"

python3 - "$work/english.txt" "${TV_MEASURE_ROUNDS:-5}" "$old" "$new" <<'PY'
import re, statistics, subprocess, sys
text, rounds, old, new = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
seconds = {old: [], new: []}
peaks = {old: [], new: []}
figures = {}
for _ in range(rounds):
    for program in (old, new):
        line = subprocess.run([program, text], check=True, capture_output=True,
                              text=True).stdout.strip()
        seconds[program].append(float(re.search(r"fit CPU ([0-9.]+) s", line).group(1)))
        peaks[program].append(float(re.search(r"peak memory ([0-9.]+) MB", line).group(1)))
        figures.setdefault(program, re.sub(r"; fit CPU.*", "", line))
print(f"without checks: {figures[old]}")
print(f"with checks:    {figures[new]}")
if figures[old] != figures[new]:
    sys.exit("the two builds' fits differ")
for name, program in (("without checks", old), ("with checks", new)):
    print(f"fit CPU {name}: {min(seconds[program]):.2f} s at least, "
          f"rounds {' '.join(f'{s:.2f}' for s in seconds[program])}; "
          f"peak memory {max(peaks[program]):.1f} MB")
ratios = sorted(b / a for a, b in zip(seconds[old], seconds[new]))
print(f"with / without: {statistics.median(ratios):.3f} "
      f"(rounds from {ratios[0]:.3f} to {ratios[-1]:.3f})")
PY

for encoding in "" --greedy; do
  echo -n "check intervals${encoding:+ ($encoding)}: "
  "$new" "$work/english.txt" --check-intervals $encoding | head -1
done
for after in 100 1000 5000; do
  echo -n "cancel after $after ms: "
  "$new" "$work/english.txt" --cancel-after "$after" | head -1
done
