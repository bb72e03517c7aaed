# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the two scripts the fit's thread measurements run on, into FOLDER:
  game.txt   7,000 lines of made-up game dialogue: short lines from a few
             hundred sentence patterns filled with names, places, items and
             numbers, the same every time (a fixed seed);
  prose.txt  about 1 MB of English prose: the paragraphs of the licence texts
             in /usr/share/common-licenses and of the README and NEWS files
             under /usr/share/doc, each joined into one line, only those whose
             characters all have game codes, in file-name order, the whole
             list repeated until it reaches 1,000,000 characters.
Usage: python3 fit_threads_corpora.py FOLDER"""
import glob, gzip, os, random, re, sys

folder = sys.argv[1]
codes = set(" !\"$%'()#+,-./0123456789:;<=>?@\\"
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")

rng = random.Random(20270104)
names = ["Tomas", "Lira", "Benno", "Marga", "Old Pell", "Captain Dray", "Mr. Ostwick",
         "the mayor", "Grandpa Ulm", "Sister Ana", "the shopkeeper", "Kip"]
places = ["Fernhollow", "the Saltmarsh", "Brinkton", "the old mill", "Lantern Hill",
          "the train station", "the hospital", "Cobble Street", "the cave", "Port Aven"]
items = ["Cookie", "Hamburger", "Bread roll", "Yo-yo", "Cracked bat", "Franklin badge",
         "Teddy bear", "Bottle rocket", "Map", "Sound stone", "Key", "Skip sandwich"]
openers = ["@", "@Hey, ", "@Oh, ", "@Well... ", "@Listen, ", "@Hmm. ", "@Huh? "]
patterns = [
    "have you seen {name}? I think they went to {place}.",
    "you got the {item}!",
    "{name} said that {place} is dangerous at night.",
    "I'll give you {num} dollars for that {item}.",
    "the road to {place} is closed. Come back later.",
    "do you want to buy a {item}? It's only {num} dollars.",
    "I heard a strange noise coming from {place}.",
    "{name} is waiting for you in {place}.",
    "you can't carry any more. Throw something away?",
    "thank you for helping {name}! Take this {item}.",
    "there's no time to rest. We have to get to {place}!",
    "Would you like to save your progress?",
    "{name}: I'm not going anywhere near {place} again.",
    "the {item} is too heavy for you to carry.",
    "it's {num} steps from here to {place}, more or less.",
    "{name} got {num} experience points.",
    "you feel a little stronger.",
    "the door is locked. Maybe {name} has the key.",
    "welcome to {place}! Please enjoy your stay.",
    "SMAAASH!! {name} took {num} HP of damage!",
]
lines = []
for _ in range(7000):
    text = rng.choice(openers) + rng.choice(patterns).format(
        name=rng.choice(names), place=rng.choice(places), item=rng.choice(items),
        num=rng.choice([5, 10, 20, 48, 100, 250, 1000, rng.randint(1, 999)]))
    if text[1:2].islower():
        text = text[0] + text[1].upper() + text[2:]
    lines.append(text)
with open(os.path.join(folder, "game.txt"), "w", encoding="ascii", newline="\n") as out:
    out.write("\n".join(lines) + "\n")

sources = sorted(glob.glob("/usr/share/common-licenses/*"))
sources += sorted(glob.glob("/usr/share/doc/*/README*") + glob.glob("/usr/share/doc/*/NEWS*"))
paragraphs = []
for path in sources:
    if not os.path.isfile(path):
        continue
    opener = gzip.open if path.endswith(".gz") else open
    try:
        with opener(path, "rt", encoding="utf-8", errors="replace") as text:
            for paragraph in re.split(r"\n\s*\n", text.read()):
                joined = " ".join(paragraph.split())
                if len(joined) >= 40 and set(joined) <= codes:
                    paragraphs.append(joined)
    except (OSError, EOFError):
        continue
chosen = []
total = 0
while total < 1_000_000 and paragraphs:
    for paragraph in paragraphs:
        if total >= 1_000_000:
            break
        chosen.append(paragraph)
        total += len(paragraph) + 1
with open(os.path.join(folder, "prose.txt"), "w", encoding="ascii", newline="\n") as out:
    out.write("\n".join(chosen) + "\n")
