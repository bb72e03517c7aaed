#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# compare-speed.sh OLD_BIN_DIR NEW_BIN_DIR [ROUNDS]: the CPU time of the same
# tarvex-cli commands of two builds on the same English script (the
# quotations of Debian's fortunes package, installed here if missing, with
# control codes between them), the two builds taking turns, each figure the
# least of ROUNDS runs (default 7), since other work on a shared machine only
# ever adds time. Prints each command's times and the new build's as a ratio
# of the old's. Build both the same way (a Release or RelWithDebInfo build).
# TV_SPEED_MIB sets the script's size in MiB (default 16; the fit takes the
# first MiB of it).
set -euo pipefail
old="$(cd "${1:?give the bin folder of the old build}" && pwd)"
new="$(cd "${2:?give the bin folder of the new build}" && pwd)"
rounds="${3:-7}"
fortunes=/usr/share/games/fortunes
dpkg -s fortunes >/dev/null 2>&1 || apt-get install -y fortunes >/dev/null
writer=""
for candidate in "$new/write_fixture_images" "$old/write_fixture_images"; do
  [[ -x "$candidate" ]] && writer="$candidate" && break
done
[[ -n "$writer" ]] || { echo "no write_fixture_images in either bin folder" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$writer" "$work" >/dev/null

find "$fortunes" -maxdepth 1 -type f ! -name '*.*' -print0 | sort -z | xargs -0 cat |
  LC_ALL=C tr -d '\r' | tr '\t' ' ' |
  LC_ALL=C tr -cd ' !"$%'"'"'()#+,./0-9:;<=>?@A-Za-z\\\n-' >"$work/english.txt"
python3 - "$work" "${TV_SPEED_MIB:-16}" <<'PY'
import sys
work, mib = sys.argv[1], int(sys.argv[2])
lines = [l for l in open(f"{work}/english.txt", "rb").read().split(b"\n") if l]
# A control code after every fifth line, as a script has them.
script = b"".join(l + (b"[03]" if n % 5 == 4 else b"") + b"\n" for n, l in enumerate(lines))
size = mib << 20
open(f"{work}/script.txt", "wb").write((script * (size // len(script) + 1))[:size])
open(f"{work}/fit.txt", "wb").write(script[: 1 << 20])
PY

python3 - "$old" "$new" "$work" "$rounds" <<'PY'
import os, resource, subprocess, sys
old, new, work, rounds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
script, fit, rom = f"{work}/script.txt", f"{work}/fit.txt", f"{work}/game.smc"
commands = {
    "compress --shortest": (["compress", "--shortest"], script),
    "compress --codes --shortest": (["compress", "--codes", "--shortest"], script),
    "compress --codes": (["compress", "--codes"], script),
    "usage --codes --shortest": (["usage", "--codes", "--shortest", script], None),
    "fit --codes": (["fit", "--codes", "--rom", rom, fit], None),
}
best = {(name, build): float("inf") for name in commands for build in ("old", "new")}
outputs = {}
for _ in range(rounds):
    for name, (words, stdin) in commands.items():
        for build, folder in (("old", old), ("new", new)):
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            with open(stdin or os.devnull, "rb") as given:
                done = subprocess.run([f"{folder}/tarvex-cli"] + words, stdin=given,
                                      capture_output=True)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
            best[(name, build)] = min(best[(name, build)], cpu)
            outputs.setdefault(name, {})[build] = (done.returncode, done.stdout)
for name in commands:
    o, n = best[(name, "old")], best[(name, "new")]
    same = outputs[name]["old"] == outputs[name]["new"]
    print(f"{name:32} old {o:7.3f} s  new {n:7.3f} s  new/old {n / o:6.3f}"
          f"{'' if same else '  OUTPUT DIFFERS'}")
PY
