#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures what control codes cost a script: tarvex-cli compress --codes on
# 16 MiB of English lines with a control code after every sentence and a
# three-byte one at every line end, beside plain compress on the same lines
# with the codes taken out, in the same run; the same for --shortest, and
# usage --codes beside compress --codes. English that no one here wrote: the
# quotations of Debian's fortunes package (installed here if missing).
# Usage: compressor/benchmarks/measure_codes.sh BUILD_DIR   (a Release build)
set -euo pipefail
build="${1:?give the build folder, e.g. build-bench}"
cli="$build/bin/tarvex-cli"
fortunes=/usr/share/games/fortunes
dpkg -s fortunes >/dev/null 2>&1 || apt-get install -y fortunes >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

find "$fortunes" -maxdepth 1 -type f ! -name '*.*' -print0 | sort -z | xargs -0 cat |
  LC_ALL=C tr -d '\r' | tr '\t' ' ' |
  LC_ALL=C tr -cd ' !"$%'"'"'()#+,./0-9:;<=>?@A-Za-z\\\n-' >"$work/english.txt"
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
PY

python3 - "$cli" "$work" "${TV_MEASURE_ROUNDS:-11}" <<'PY'
import os, resource, statistics, subprocess, sys
cli, work, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
runs = {
    "compress, codes taken out": ([cli, "compress"], "plain"),
    "compress --codes": ([cli, "compress", "--codes"], "coded"),
    "compress --shortest, codes taken out": ([cli, "compress", "--shortest"], "plain"),
    "compress --shortest --codes": ([cli, "compress", "--shortest", "--codes"], "coded"),
    "usage --codes": ([cli, "usage", "--codes"], "coded"),
}
seconds = {name: [] for name in runs}
peak = {name: 0 for name in runs}
# The commands take turns, round after round. A shared machine's slow spells
# last longer than a round, so each ratio is taken within a round, and the
# median of the rounds' ratios is printed beside the least CPU time of each.
for _ in range(rounds):
    for name, (command, sample) in runs.items():
        report = f"{work}/time"
        with open(f"{work}/{sample}.txt", "rb") as given, open(os.devnull, "wb") as ignored:
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report] + command,
                           stdin=given, stdout=ignored, stderr=ignored, check=True)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
        used = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        seconds[name].append(used)
        peak[name] = max(peak[name], int(open(report).read().split()[-1]))
for name in runs:
    print(f"{name}: {min(seconds[name]):.3f} s CPU at least, peak {peak[name]} kB")

def ratio(name, baseline):
    ratios = sorted(a / b for a, b in zip(seconds[name], seconds[baseline]))
    print(f"{name} / {baseline}: {statistics.median(ratios):.2f} "
          f"(rounds from {ratios[0]:.2f} to {ratios[-1]:.2f})")

ratio("compress --codes", "compress, codes taken out")
ratio("compress --shortest --codes", "compress --shortest, codes taken out")
ratio("usage --codes", "compress --codes")
PY
