# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the two scripts the longer fit search is measured on, into FOLDER,
from the made-up dialogue of fit_threads_corpora.py (the same every time):
  dialogue.txt  its 7,000 lines with control codes, as tarvex-cli --codes
                reads them: a pause after "...", a name that the game fills
                in ([1C 02 01]) in a line of four, a money figure in one of
                six, and each line ended by a prompt ([03]) or a new window
                ([13][02]);
  ccs/          the same dialogue as 40 CCScript modules of labelled blocks:
                strings with `next`, `pause(15)`, `linebreak` and `end`
                between them, an expression for the party leader's name and
                a raw money group inside the text.
Usage: python3 thorough_corpora.py FOLDER"""
import os, random, subprocess, sys, tempfile

folder = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))
with tempfile.TemporaryDirectory() as work:
    subprocess.run([sys.executable, os.path.join(here, "fit_threads_corpora.py"), work],
                   check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(work, "game.txt"), encoding="ascii") as game:
        lines = game.read().splitlines()

rng = random.Random(20270105)
money = "[1C 0A 00 00 00 00]"


def with_codes(line, k):
    line = line.replace("... ", "...[10 0F] ")
    if k % 4 == 0:
        line = line.replace("@", "@[1C 02 01], ", 1)
    if k % 6 == 0:
        line += " That's $" + money + "."
    return line + ("[03]" if rng.random() < 0.7 else "[13][02]")


with open(os.path.join(folder, "dialogue.txt"), "w", encoding="ascii") as out:
    for k, line in enumerate(lines):
        out.write(with_codes(line, k) + "\n")

modules = os.path.join(folder, "ccs")
os.makedirs(modules, exist_ok=True)
per_module = (len(lines) + 39) // 40
for m in range(40):
    block = lines[m * per_module:(m + 1) * per_module]
    text = "// Made-up dialogue for measuring the fit.\n"
    for k, line in enumerate(block):
        if k % 5 == 0:
            text += "talk_%d_%d:\n" % (m, k)
        if k % 4 == 0:
            line = line.replace("@", "@{name(1)}, ", 1)
        if k % 6 == 0:
            line += " That's $" + money + "."
        parts = line.split("... ")
        for p, part in enumerate(parts[:-1]):
            text += '    "%s..." pause(15)\n' % (part if p == 0 else part.lstrip())
        tail = parts[-1]
        ending = ["next", "end", "linebreak", "next"][k % 4]
        text += '    "%s" %s\n' % (tail, ending)
    with open(os.path.join(modules, "area%02d.ccs" % m), "w", encoding="ascii") as out:
        out.write(text)
