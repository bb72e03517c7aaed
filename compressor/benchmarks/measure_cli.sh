#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures tarvex-cli as a whole on English that no one here wrote, the
# quotations of Debian's fortunes package (installed here if missing):
#   - CPU time and peak memory of `compress` and `compress --shortest` on
#     16 MiB of English lines and on the same text as one line, each beside
#     `gzip -1` on the same file in the same run, the least of several runs;
#   - the bytes that --shortest saves over the usual encoding on every line
#     of the package's quotations that has game codes;
#   - the engines alone on a megabyte of the same quotations, when the build
#     has the benchmark program (-DTV_BENCHMARKS=ON).
# Usage: compressor/benchmarks/measure_cli.sh BUILD_DIR   (a Release build)
set -euo pipefail
build="${1:?give the build folder, e.g. build-bench}"
cli="$build/bin/tarvex-cli"
fortunes=/usr/share/games/fortunes
dpkg -s fortunes >/dev/null 2>&1 || apt-get install -y fortunes >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Every quotation file of the package, each line as it is.
find "$fortunes" -maxdepth 1 -type f ! -name '*.*' -print0 | sort -z | xargs -0 cat >"$work/quotations.txt"
# The 16 MiB sample: the lines with their tabs as blanks and only characters
# that have game codes, repeated; and the same bytes as one line.
LC_ALL=C tr -d '\r' <"$work/quotations.txt" | tr '\t' ' ' |
  LC_ALL=C tr -cd ' !"$%'"'"'()#+,./0-9:;<=>?@A-Za-z\\\n-' >"$work/english.txt"
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
text = open(f"{work}/english.txt", "rb").read()
size = 16 << 20
sample = (text * (size // len(text) + 1))[:size]
open(f"{work}/lines.txt", "wb").write(sample)
open(f"{work}/one-line.txt", "wb").write(sample.replace(b"\n", b" "))
PY

# The CPU time of a run (user plus system, from the kernel's accounting of the
# child, to the microsecond) is the least of several runs of each command, the
# commands taking turns, since other work on a shared machine only ever adds
# time; the peak memory is the largest seen.
for sample in lines one-line; do
  echo "== 16 MiB of English, $sample"
  python3 - "$cli" "$work/$sample.txt" "${TV_MEASURE_ROUNDS:-9}" <<'PY'
import os, resource, subprocess, sys
cli, sample, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
commands = {
    "gzip -1": ["gzip", "-1", "-c"],
    "tarvex-cli compress": [cli, "compress"],
    "tarvex-cli compress --shortest": [cli, "compress", "--shortest"],
}
seconds = {name: float("inf") for name in commands}
peak = {name: 0 for name in commands}
for _ in range(rounds):
    for name, command in commands.items():
        # /usr/bin/time runs the command: a forked copy of this script would
        # count towards the command's peak memory.
        report = sample + ".time"
        with open(sample, "rb") as given, open(os.devnull, "wb") as ignored:
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report] + command,
                           stdin=given, stdout=ignored, stderr=ignored)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
        used = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        seconds[name] = min(seconds[name], used)
        peak[name] = max(peak[name], int(open(report).read().split()[-1]))
base = seconds["gzip -1"]
for name in commands:
    print(f"{name}: {seconds[name]:.3f} s CPU, peak {peak[name]} kB, "
          f"{seconds[name] / base:.2f} x the CPU time of gzip -1")
PY
done

echo "== Bytes saved by --shortest on the quotations ($fortunes, every file)"
# Lines with characters that have no game code are refused (exit status 1)
# and left out of the count.
{ "$cli" compress --shortest --json <"$work/quotations.txt" 2>/dev/null || true; } | python3 -c '
import json, sys
lines = greedy = shortest = 0
for line in sys.stdin:
    entry = json.loads(line)
    if "codes" in entry and entry["text"]:
        lines += 1
        greedy += entry["greedy_bytes"]
        shortest += entry["bytes"]
print(f"{lines} lines with game codes: greedy {greedy} bytes, shortest {shortest} bytes, "
      f"{greedy - shortest} bytes or {100 * (greedy - shortest) / greedy:.2f} % fewer")
'

if [[ -x "$build/bin/compress_benchmark" ]]; then
  echo "== The engines on a megabyte of the quotations"
  "$build/bin/compress_benchmark" --text="$work/english.txt" --benchmark_color=false 2>/dev/null |
    grep -E 'MB/s, '
fi
