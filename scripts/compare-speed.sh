#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# compare-speed.sh OLD_BIN_DIR NEW_BIN_DIR [ROUNDS]: the CPU time of the same
# tarvex-cli commands of two builds on the same English script (the
# quotations of Debian's fortunes package, installed here if missing, with
# control codes between them) and on CCScript modules made of the same
# lines, the two builds taking turns. Prints, for each command, the least and
# the median of ROUNDS runs (default 7) of each build and the new build's as
# a ratio of the old's: the least, since other work on a shared machine only
# ever adds time, and the median, which one slow or fast run cannot move.
# Build both the same way (a Release or RelWithDebInfo build).
# TV_SPEED_MIB sets the script's size in MiB (default 80; the fit takes the
# first MiB of it); TV_SPEED_MODULES the number of modules of a project
# (default 600, each of 1,500 strings; the fit takes a thirtieth of them, and
# compress to standard output one module of a quarter of their strings).
# TV_SPEED_INSTRUCTIONS=1 also counts the instructions each command executes,
# once for each build under valgrind's callgrind, on inputs small enough for
# it (TV_SPEED_SMALL_KIB of script, default 256, and a twentieth as many
# modules):
# a figure that other work on the machine cannot change.
# TV_SPEED_ONLY, a regular expression, keeps the commands whose names match;
# TV_SPEED_NEW_FIT_ARGS adds arguments to the new build's fit commands only
# ("--threads 1", to set a fit on one thread against an old build that has
# no other).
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
python3 - "$work" "${TV_SPEED_MIB:-80}" "${TV_SPEED_MODULES:-600}" "${TV_SPEED_SMALL_KIB:-256}" <<'PY'
import os, sys
work, mib, modules, small = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
lines = [l for l in open(f"{work}/english.txt", "rb").read().split(b"\n") if l]
# A control code after every fifth line, as a script has them.
script = b"".join(l + (b"[03]" if n % 5 == 4 else b"") + b"\n" for n, l in enumerate(lines))
def repeated(size):
    return (script * (size // len(script) + 1))[:size]
open(f"{work}/script.txt", "wb").write(repeated(mib << 20))
open(f"{work}/fit.txt", "wb").write(script[: 1 << 20])
open(f"{work}/small.txt", "wb").write(repeated(small << 10))
open(f"{work}/small-fit.txt", "wb").write(script[: (small << 10) // 4])
# Modules of a project: each holds a few hundred labelled strings, with
# codes, a command call and a ROM write between them, as modules have.
def module(number):
    out = [b"// module %d\n" % number]
    start = number * kStrings
    for n in range(kStrings):
        line = lines[(start + n) % len(lines)].replace(b"\\", b"").replace(b'"', b"'")
        out.append(b'l_%d_%d:\n    "@%s[03]" next\n' % (number, n, line))
        if n % 50 == 0:
            out.append(b'    "[1C 02 01]{name(1)}" end\n')
    out.append(b"ROM[0xc5%04x] = goto(l_%d_0)\n" % (number % 0x10000, number))
    return b"".join(out)
kStrings = 1500
def project(folder, count):
    os.makedirs(f"{folder}/ccscript")
    open(f"{folder}/Project.snake", "wb").close()
    for n in range(count):
        open(f"{folder}/ccscript/m{n:04}.ccs", "wb").write(module(n))
project(f"{work}/modules", modules)
project(f"{work}/fit-modules", max(1, modules // 30))
project(f"{work}/small-modules", max(1, modules // 20))
project(f"{work}/small-fit-modules", max(1, modules // 300))
# One module alone, for compress to standard output.
open(f"{work}/one.ccs", "wb").write(b"".join(module(n) for n in range(modules)))
open(f"{work}/small-one.ccs", "wb").write(b"".join(module(n) for n in range(max(1, modules // 20))))
PY

python3 - "$old" "$new" "$work" "$rounds" "${TV_SPEED_INSTRUCTIONS:-0}" "${TV_SPEED_ONLY:-}" \
  "${TV_SPEED_NEW_FIT_ARGS:-}" <<'PY'
import os, re, resource, statistics, subprocess, sys, tempfile
old, new, work, rounds, instructions = sys.argv[1:4] + [int(sys.argv[4]), sys.argv[5] == "1"]
only, newFitArgs = re.compile(sys.argv[6]), sys.argv[7].split()
rom = f"{work}/game.smc"
def commands(script, fit, modules, fitModules, one):
    return {
        "compress --shortest": (["compress", "--shortest"], script),
        "compress --codes --shortest": (["compress", "--codes", "--shortest"], script),
        "compress --codes": (["compress", "--codes"], script),
        "compress": (["compress"], script),
        "usage --codes --shortest": (["usage", "--codes", "--shortest", script], None),
        "usage --codes": (["usage", "--codes", script], None),
        "usage": (["usage", script], None),
        "fit --codes": (["fit", "--codes", "--rom", rom, fit], None),
        "fit": (["fit", "--rom", rom, fit], None),
        "compress --ccs": (["compress", "--ccs", one], None),
        "compress --codes --ccs": (["compress", "--codes", "--ccs", one], None),
        "compress --ccs --out": (["compress", "--ccs", "--out", f"{work}/out", modules], None),
        "usage --ccs": (["usage", "--ccs", modules], None),
        "usage --ccs --shortest": (["usage", "--ccs", "--shortest", modules], None),
        "fit --ccs": (["fit", "--ccs", "--rom", rom, fitModules], None),
    }
def run(prefix, folder, words, stdin):
    subprocess.run(["rm", "-rf", f"{work}/out"], check=True)
    if folder == new and words[0] == "fit":
        words = words + newFitArgs
    with open(stdin or os.devnull, "rb") as given:
        return subprocess.run(prefix + [f"{folder}/tarvex-cli"] + words, stdin=given,
                              capture_output=True)
def chosen(all):
    return {name: command for name, command in all.items() if only.search(name)}
timed = chosen(commands(f"{work}/script.txt", f"{work}/fit.txt", f"{work}/modules",
                        f"{work}/fit-modules", f"{work}/one.ccs"))
times = {(name, build): [] for name in timed for build in ("old", "new")}
outputs = {}
for _ in range(rounds):
    for name, (words, stdin) in timed.items():
        for build, folder in (("old", old), ("new", new)):
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            done = run([], folder, words, stdin)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
            times[(name, build)].append(cpu)
            outputs.setdefault(name, {})[build] = (done.returncode, done.stdout)
            # 1 is a refused line (the script's codes without --codes); more is
            # a command that did not run.
            if done.returncode > 1:
                sys.exit(f"{build} tarvex-cli {' '.join(words)}: exit {done.returncode}: "
                         f"{done.stderr[:300]!r}")
print(f"CPU seconds (user + system), {rounds} runs each, taking turns"
      f"{'; the new fit given ' + ' '.join(newFitArgs) if newFitArgs else ''}")
print(f"{'command':28} {'least old':>9} {'new':>7} {'new/old':>7}   "
      f"{'median old':>10} {'new':>7} {'new/old':>7}")
for name in timed:
    o, n = times[(name, "old")], times[(name, "new")]
    mo, mn = statistics.median(o), statistics.median(n)
    same = outputs[name]["old"] == outputs[name]["new"]
    print(f"{name:28} {min(o):9.3f} {min(n):7.3f} {min(n) / min(o):7.3f}   "
          f"{mo:10.3f} {mn:7.3f} {mn / mo:7.3f}{'' if same else '  OUTPUT DIFFERS'}")
if instructions:
    small = chosen(commands(f"{work}/small.txt", f"{work}/small-fit.txt",
                            f"{work}/small-modules", f"{work}/small-fit-modules",
                            f"{work}/small-one.ccs"))
    print("\nInstructions executed (valgrind --tool=callgrind), small inputs")
    print(f"{'command':28} {'old':>15} {'new':>15} {'new/old':>9}")
    for name, (words, stdin) in small.items():
        counts = {}
        for build, folder in (("old", old), ("new", new)):
            with tempfile.TemporaryDirectory() as out:
                done = run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}/cg"],
                           folder, words, stdin)
            found = re.findall(rb"Collected : (\d+)", done.stderr)
            counts[build] = int(found[-1]) if found else float("nan")
        print(f"{name:28} {counts['old']:15} {counts['new']:15} "
              f"{counts['new'] / counts['old']:9.5f}")
PY
