#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures fitting the built-in dictionary's slots to two texts that no one
# here wrote, each one megabyte:
#   (a) the quotations of Debian's fortunes and fortunes-min packages: every
#       file of /usr/share/games/fortunes but the .dat and .u8 ones, split at
#       the lines holding "%", each quotation's lines stripped of the blanks
#       and tabs around them and joined into one line with blanks,
#       only the quotations whose characters all have game codes, the first
#       1,000,000 characters (line breaks included);
#   (b) English prose: the paragraphs of the Jargon File from Debian's
#       jargon-text package, each joined into one line, with typographic
#       quotes and dashes typed plainly and the cross-reference braces taken
#       out, only those whose characters all have game codes (about 0.97 MB).
# For each: the fewest-bytes size with the fitted dictionary against the
# built-in one on a quarter, a half and the whole text, then held out (fitted
# on the odd lines, measured on the even ones), with the CPU time and peak
# memory of each run, each on one thread.
# Usage: compressor/benchmarks/measure_fit.sh BUILD_DIR   (built with -DTV_BENCHMARKS=ON)
set -euo pipefail
build="${1:?give the build folder}"
program="$build/bin/fit_benchmark"
for package in fortunes fortunes-min jargon-text; do
  dpkg -s "$package" >/dev/null 2>&1 || apt-get install -y "$package" >/dev/null
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import gzip, os, re, sys
work = sys.argv[1]
codes = set(" !\"$%'()#+,-./0123456789:;<=>?@\\"
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")
limit = 1_000_000

def write(name, texts):
    kept = [t for t in texts if t and set(t) <= codes]
    joined = "\n".join(kept)[:limit]
    with open(os.path.join(work, name), "w", encoding="ascii", newline="\n") as out:
        out.write(joined + "\n")

folder = "/usr/share/games/fortunes"
quotations = []
for name in sorted(os.listdir(folder)):
    path = os.path.join(folder, name)
    if name.endswith((".dat", ".u8")) or not os.path.isfile(path):
        continue
    lines = []
    for line in open(path, encoding="utf-8", errors="replace").read().split("\n"):
        if line.strip() == "%":
            quotations.append(" ".join(lines))
            lines = []
        elif line.strip():
            lines.append(line.strip())
    quotations.append(" ".join(lines))
write("fortunes.txt", quotations)

# Typographic quotes and dashes as typed on a keyboard, and without the
# braces that mark the lexicon's cross-references.
text = gzip.open("/usr/share/doc/jargon-text/jargon.txt.gz", "rt", encoding="utf-8").read()
for typeset, typed in {"\u201c": '"', "\u201d": '"', "\u2018": "'", "\u2019": "'",
                       "\u2014": "--", "\u2013": "-", "{": "", "}": ""}.items():
    text = text.replace(typeset, typed)
paragraphs = [" ".join(p.split()) for p in re.split(r"\n\s*\n", text)]
write("prose.txt", paragraphs)
PY

for text in fortunes prose; do
  echo "== $text: $(wc -c <"$work/$text.txt") bytes, $(wc -l <"$work/$text.txt") lines"
  for part in 1/4 1/2 1/1; do
    echo -n "part $part: "
    "$program" "$work/$text.txt" --part "$part" --threads 1
  done
  echo -n "held out: "
  "$program" "$work/$text.txt" --held-out --threads 1
done
