#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Wall time of `tarvex-cli pack` on a project of 1.3 MB of modules and 50 MB
# of other files, beside `cp -r` of the same project in the same run as the
# baseline. Usage: scripts/measure-pack.sh BUILD_BIN_FOLDER [ROUNDS]
set -euo pipefail
bin=$1
rounds=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/write_fixture_images" "$work/images" >/dev/null
python3 - "$work/MyProject" <<'PY'
import os, random, sys
project = sys.argv[1]
random.seed(7)
words = ("the town is quiet tonight and you should rest at the inn before going on "
         "there is something strange in the forest north of here I heard a sound").split()
os.makedirs(f"{project}/ccscript", exist_ok=True)
open(f"{project}/Project.snake", "w").write("name: measure\n")
total, module = 0, 0
while total < 1_300_000:
    lines = []
    for label in range(200):
        sentence = " ".join(random.choice(words) for _ in range(12))
        lines.append(f"l_{label}:\n    \"@{sentence.capitalize()}.\" next\n"
                     f"    \"[19 02]Yes[02][19 02]No[02]\" eob\n")
    text = "".join(lines)
    open(f"{project}/ccscript/m{module:03}.ccs", "w").write(text)
    total += len(text)
    module += 1
for n in range(50):
    folder = f"{project}/Fonts" if n % 2 else f"{project}/Music"
    os.makedirs(folder, exist_ok=True)
    open(f"{folder}/{n:02}.bin", "wb").write(os.urandom(1 << 20))
PY
python3 - "$bin/tarvex-cli" "$work" "$rounds" <<'PY'
import shutil, subprocess, sys, time
cli, work, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
best = {"cp -r": float("inf"), "pack": float("inf")}
for _ in range(rounds):
    for name, words in (("cp -r", ["cp", "-r", f"{work}/MyProject", f"{work}/copy"]),
                        ("pack", [cli, "pack", "--rom", f"{work}/images/game.smc",
                                  f"{work}/MyProject", f"{work}/copy"])):
        start = time.monotonic()
        done = subprocess.run(words, capture_output=True)
        best[name] = min(best[name], time.monotonic() - start)
        if done.returncode != 0:
            sys.exit(done.stderr.decode())
        if name == "pack" and _ == 0:
            print(done.stderr.decode().splitlines()[0])
        shutil.rmtree(f"{work}/copy")
print(f"cp -r {best['cp -r']:.3f} s  pack {best['pack']:.3f} s  pack/cp {best['pack'] / best['cp -r']:.2f}")
PY
