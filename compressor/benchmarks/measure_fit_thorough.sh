#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures `tarvex-cli fit --thorough` against the fit without it, on one
# thread: the "Fewest bytes" size each reaches (code bytes included, as the
# summary counts them), how much smaller the longer search is, and the CPU
# time of each (the least of the rounds) with its ratio. Scripts:
# thorough_corpora.py's dialogue with control codes (--codes) and its folder
# of CCScript modules (--ccs), and fit_threads_corpora.py's game dialogue and
# prose without codes; each on an image whose dictionary is the built-in
# one's (slots of 3 to 16 bytes, write_builtin_image) and on the fixture
# image (write_fixture_images: slots of 3 and 4 bytes). The sizes must be the
# same in every round.
# Usage: compressor/benchmarks/measure_fit_thorough.sh BUILD
#        (a Release build with -DTV_BENCHMARKS=ON; rounds: TV_MEASURE_ROUNDS, 3;
#         TV_MEASURE_SCRIPTS to choose some of: dialogue ccs game prose)
set -euo pipefail
bin="${1:?give the build folder}/bin"
here="$(dirname "${BASH_SOURCE[0]}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/fit_threads_corpora.py" "$work" >/dev/null
python3 "$here/thorough_corpora.py" "$work"
"$bin/write_builtin_image" "$work/builtin.smc"
"$bin/write_fixture_images" "$work/fixture" 2>/dev/null || true
echo "load $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$bin/tarvex-cli" "$work" "${TV_MEASURE_ROUNDS:-3}" \
  "${TV_MEASURE_SCRIPTS:-dialogue ccs game prose}" <<'PY'
import os, re, resource, subprocess, sys
cli, work, rounds, names = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4].split()
scripts = {"dialogue": ["--codes", f"{work}/dialogue.txt"], "ccs": ["--ccs", f"{work}/ccs"],
           "game": [f"{work}/game.txt"], "prose": [f"{work}/prose.txt"]}
images = [("built-in slots", f"{work}/builtin.smc")]
if os.path.exists(f"{work}/fixture/game.smc"):
    images.append(("fixture slots", f"{work}/fixture/game.smc"))

def run(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    done = subprocess.run(command, check=True, capture_output=True, text=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    size = int(re.search(r"Fewest bytes: \d+ bytes with the image's dictionary, (\d+) with",
                         done.stderr).group(1))
    return size, cpu

print("| script | slots | default bytes | thorough bytes | smaller by | default CPU | thorough CPU | CPU ratio |")
print("|---|---|---|---|---|---|---|---|")
for name in names:
    for label, image in images:
        base = [cli, "fit", "--rom", image, "--threads", "1"] + scripts[name]
        sizes = {"default": set(), "thorough": set()}
        cpus = {"default": [], "thorough": []}
        for _ in range(rounds):
            for kind, command in (("default", base), ("thorough", base + ["--thorough"])):
                size, cpu = run(command)
                sizes[kind].add(size)
                cpus[kind].append(cpu)
        assert len(sizes["default"]) == 1 and len(sizes["thorough"]) == 1, sizes
        d, t = sizes["default"].pop(), sizes["thorough"].pop()
        dc, tc = min(cpus["default"]), min(cpus["thorough"])
        print(f"| {name} | {label} | {d:,} | {t:,} | {100 * (d - t) / d:.2f} % | {dc:.2f} s "
              f"| {tc:.2f} s | {tc / dc:.1f} |", flush=True)
PY
