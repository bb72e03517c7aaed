#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The script window's speed on one megabyte of English that no one here
# wrote (Debian's fortunes, filtered to characters with game codes, cut at
# the last line end before 1 MiB, as the compressor's measurements do),
# with the fixture image's dictionary: opening it and showing its usage, and
# the fit's CPU time against tarvex-cli's.
# Usage: scriptwindow/benchmarks/measure_script_window.sh RELEASE_BUILD FIXTURE_IMAGE
#        (a Release build with -DTV_BENCHMARKS=ON; rounds: TV_MEASURE_ROUNDS, 3)
set -euo pipefail
benchmark="${1:?give a Release build folder with benchmarks}/bin/script_window_benchmark"
image="${2:?give a ROM image, e.g. game.smc from write_fixture_images}"
fortunes=/usr/share/games/fortunes
dpkg -s fortunes >/dev/null 2>&1 || apt-get install -y fortunes >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

find "$fortunes" -maxdepth 1 -type f ! -name '*.*' -print0 | sort -z | xargs -0 cat |
  LC_ALL=C tr -d '\r' | tr '\t' ' ' |
  LC_ALL=C tr -cd ' !"$%'"'"'()#+,./0-9:;<=>?@A-Za-z\\\n-' >"$work/all.txt"
head -c 1048576 "$work/all.txt" | sed '$d' >"$work/english.txt"
echo "== $(wc -c <"$work/english.txt") bytes, $(wc -l <"$work/english.txt") lines"
"$benchmark" "$image" "$work/english.txt" "${TV_MEASURE_ROUNDS:-3}"
