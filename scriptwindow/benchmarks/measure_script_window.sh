#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The script window's speed on one megabyte of English that no one here
# wrote (Debian's fortunes, filtered to characters with game codes, cut at
# the last line end before 1 MiB, as the compressor's measurements do),
# with the fixture image's dictionary: opening it and showing its usage, and
# the fit's CPU time against tarvex-cli's, first within one process, then
# each fit in a fresh process, the two taking turns in every round (the
# ratio taken within each round, the median of the rounds' ratios printed).
# Usage: scriptwindow/benchmarks/measure_script_window.sh RELEASE_BUILD FIXTURE_IMAGE
#        (a Release build with -DTV_BENCHMARKS=ON; rounds: TV_MEASURE_ROUNDS, 3)
set -euo pipefail
benchmark="${1:?give a Release build folder with benchmarks}/bin/script_window_benchmark"
image="${2:?give a ROM image, e.g. game.smc from write_fixture_images}"
source "$(dirname "${BASH_SOURCE[0]}")/../../compressor/benchmarks/english_quotations.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

tv_english_quotations "$work/all.txt"
tv_english_megabyte "$work/all.txt" "$work/english.txt"
echo "== $(wc -c <"$work/english.txt") bytes, $(wc -l <"$work/english.txt") lines"
rounds="${TV_MEASURE_ROUNDS:-3}"
"$benchmark" "$image" "$work/english.txt" "$rounds"
python3 - "$benchmark" "$image" "$work/english.txt" "$rounds" <<'PY'
import re, statistics, subprocess, sys
benchmark, image, script, rounds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
seconds = {"window": [], "cli": []}
digests = set()
for round in range(rounds):
    order = ("window", "cli") if round % 2 == 0 else ("cli", "window")
    for kind in order:
        line = subprocess.run([benchmark, image, script, "--fit", kind], check=True,
                              capture_output=True, text=True).stdout
        seconds[kind].append(float(re.search(r"CPU ([0-9.]+) s", line).group(1)))
        digests.add(re.search(r"digest (\w+)", line).group(1))
if len(digests) != 1:
    sys.exit("the window's proposal differs from tarvex-cli fit's")
ratios = sorted(w / c for w, c in zip(seconds["window"], seconds["cli"]))
print(f"fresh processes: window fit CPU {statistics.median(seconds['window']):.2f} s, "
      f"tarvex-cli fit {statistics.median(seconds['cli']):.2f} s (medians); "
      f"window / tarvex-cli {statistics.median(ratios):.3f} "
      f"(rounds from {ratios[0]:.3f} to {ratios[-1]:.3f}); proposals the same")
PY
