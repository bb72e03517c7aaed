#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures what control codes cost a script: tarvex-cli compress --codes on
# 16 MiB of English lines with a control code after every sentence and a
# three-byte one at every line end, beside plain compress on the same lines
# with the codes taken out, in the same run; the same for --shortest, usage
# --codes beside compress --codes, and decompress --codes of the coded lines'
# codes beside plain compress. Then short dialogue lines with one to three
# codes each (about one every 30 characters), compress --codes beside plain
# compress on the same lines without them. English that no one here wrote:
# the quotations of Debian's fortunes package (installed here if missing).
# Given more than one build, their runs take turns in every round, so the
# builds are compared within one session.
# Usage: compressor/benchmarks/measure_codes.sh BUILD_DIR [BUILD_DIR...]
#        (Release builds)
set -euo pipefail
(($# > 0)) || { echo "give the build folder, e.g. build-bench" >&2; exit 2; }
clis=()
for build in "$@"; do
  clis+=("$build/bin/tarvex-cli")
done
source "$(dirname "${BASH_SOURCE[0]}")/english_quotations.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

tv_english_quotations "$work/english.txt"
python3 - "$work" <<'PY'
import re, sys
work = sys.argv[1]
text = open(f"{work}/english.txt", "rb").read()
size = 16 << 20
plain = (text * (size // len(text) + 1))[:size]
plain = plain[: plain.rfind(b"\n") + 1]
lines = plain.split(b"\n")[:-1]
coded = b"".join(re.sub(rb"([.!?]) ", rb"\1[03] ", line) + b"[1C 02 01]\n" for line in lines)
open(f"{work}/plain.txt", "wb").write(plain)
open(f"{work}/coded.txt", "wb").write(coded)
print(f"{len(lines)} lines, {coded.count(b'[')} control codes")

# Dialogue: the words in lines of 30 to 90 characters, a code after a word
# wherever 32 or more characters have passed since the last one, and one at
# the line's end: one to three codes a line.
codes = [b"[03]", b"[1C 02 01]", b"[10 0A]", b"[13]"]
short_plain, short_coded = [], []
line, coded_line, length, since, k = [], [], 0, 0, 0
for word in plain.split():
    line.append(word)
    coded_line.append(word)
    length += len(word) + 1
    since += len(word) + 1
    if length >= 30 + (len(short_plain) * 37) % 61:
        short_plain.append(b" ".join(line))
        short_coded.append(b" ".join(coded_line) + codes[k % len(codes)])
        k += 1
        line, coded_line, length, since = [], [], 0, 0
    elif since >= 32:
        coded_line[-1] = word + codes[k % len(codes)]
        k += 1
        since = 0
open(f"{work}/dialogue-plain.txt", "wb").write(b"\n".join(short_plain) + b"\n")
open(f"{work}/dialogue-coded.txt", "wb").write(b"\n".join(short_coded) + b"\n")
groups = sum(l.count(b"[") for l in short_coded)
chars = sum(len(l) for l in short_plain)
print(f"dialogue: {len(short_plain)} lines, {groups} control codes, "
      f"one per {chars / groups:.0f} characters")
PY

for k in "${!clis[@]}"; do
  "${clis[$k]}" compress --codes <"$work/coded.txt" >"$work/codes-$k.txt"
done

python3 - "$work" "${TV_MEASURE_ROUNDS:-11}" "${clis[@]}" <<'PY'
import os, resource, statistics, subprocess, sys
work, rounds, clis = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
runs = {}
for k, cli in enumerate(clis):
    tag = f" [{os.path.dirname(os.path.dirname(cli))}]" if len(clis) > 1 else ""
    runs[k] = {
        "compress, codes taken out": ([cli, "compress"], "plain.txt"),
        "compress --codes": ([cli, "compress", "--codes"], "coded.txt"),
        "compress --shortest, codes taken out": ([cli, "compress", "--shortest"], "plain.txt"),
        "compress --shortest --codes": ([cli, "compress", "--shortest", "--codes"], "coded.txt"),
        "usage --codes": ([cli, "usage", "--codes"], "coded.txt"),
        "decompress --codes": ([cli, "decompress", "--codes"], f"codes-{k}.txt"),
        "dialogue: compress, codes taken out": ([cli, "compress"], "dialogue-plain.txt"),
        "dialogue: compress --codes": ([cli, "compress", "--codes"], "dialogue-coded.txt"),
    }
seconds = {(k, name): [] for k in runs for name in runs[k]}
peak = {key: 0 for key in seconds}
# The commands take turns, round after round. A shared machine's slow spells
# last longer than a round, so each ratio is taken within a round, and the
# median of the rounds' ratios is printed beside the least CPU time of each.
for _ in range(rounds):
    for k in runs:
        for name, (command, sample) in runs[k].items():
            report = f"{work}/time"
            with open(f"{work}/{sample}", "rb") as given, open(os.devnull, "wb") as ignored:
                before = resource.getrusage(resource.RUSAGE_CHILDREN)
                subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report] + command,
                               stdin=given, stdout=ignored, stderr=ignored, check=True)
                after = resource.getrusage(resource.RUSAGE_CHILDREN)
            used = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
            seconds[(k, name)].append(used)
            peak[(k, name)] = max(peak[(k, name)], int(open(report).read().split()[-1]))

for k, cli in enumerate(clis):
    print(f"-- {cli}")
    for name in runs[k]:
        print(f"{name}: {min(seconds[(k, name)]):.3f} s CPU at least, "
              f"peak {peak[(k, name)]} kB")

    def ratio(name, baseline):
        ratios = sorted(a / b for a, b in zip(seconds[(k, name)], seconds[(k, baseline)]))
        print(f"{name} / {baseline}: {statistics.median(ratios):.2f} "
              f"(rounds from {ratios[0]:.2f} to {ratios[-1]:.2f})")

    ratio("compress --codes", "compress, codes taken out")
    ratio("compress --shortest --codes", "compress --shortest, codes taken out")
    ratio("usage --codes", "compress --codes")
    ratio("usage --codes", "compress, codes taken out")
    ratio("decompress --codes", "compress, codes taken out")
    ratio("dialogue: compress --codes", "dialogue: compress, codes taken out")
PY
