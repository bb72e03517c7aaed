#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# compare-windows-output.sh WINDOWS_BUILD: runs the Linux and the Windows
# command-line programs side by side on the same fixture images, the Windows
# ones under wine as the test user, and fails unless they give the same bytes:
# output, messages, exit status and saved images. WINDOWS_BUILD is a folder of
# scripts/build-windows.sh; the Linux programs are built here.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
source "$TV_ROOT/scripts/wine-user.sh"
build="$(cd "${1:?give the Windows build folder, e.g. build/windows}" && pwd)"

echo "== The same bytes from the Linux and the Windows command-line programs"
host="$TV_ROOT/build/windows-host"
cmake -S "$TV_ROOT" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTV_GUI=OFF >/dev/null
cmake --build "$host" --target tarvex-cli vesplin-cli write_fixture_images
side_by_side="$(mktemp -d)"
trap 'rm -rf "$side_by_side"; tv_wine_end' EXIT
tv_wine_begin
linux_dir="$side_by_side/linux"
windows_dir="$side_by_side/windows"
results="$side_by_side/results"
mkdir -p "$results"
"$host/bin/write_fixture_images" "$linux_dir"
cp -r "$linux_dir" "$windows_dir"
cp -r "$linux_dir" "$side_by_side/pristine"
printf 'Hello there, in the town.\n@Do you want to rest?\nA line with & in it\n\nthe end' \
  >"$side_by_side/lines.txt"
printf '[15 02][50][15 01]\n[15 03]\n[16 2c][17 58]\n' >"$side_by_side/codes.txt"
printf '@Hello, Ness.[03][1c 02 01] Come in.\r\nthe town[15 01]\nbad [1C 2]\n' \
  >"$linux_dir/script.txt"
cp "$linux_dir/script.txt" "$windows_dir/script.txt"
printf '\xEF\xBB\xBF[15 01]\t" on the "\r\n\r\n[16 2C]\t"where"\r\n[15 02]\t"Hi!  "\r\n' \
  >"$side_by_side/apply.txt"
printf '[15 05]\t"these"\n[15 00]\t"x"\n[17 58]\t"t*wn"\n[15 01] "x"\n[17 58]\t"t\\qwn"\n' \
  >"$linux_dir/apply-refused.txt"
cp "$linux_dir/apply-refused.txt" "$windows_dir/apply-refused.txt"
printf '\xEF\xBB\xBF# a table of another tool\r\n\r\n50= \r\n91=a\r\n00=\r\n1C02=name\r\n*=[end]\r\n1502=Howdy\r\n1758=city\r\n1505=the\r\n' \
  >"$side_by_side/apply.tbl"
printf '1501=a*b\n1502=caf\xC3\xA9\n1505=these\n1503=\n91=b\n' >"$linux_dir/apply-refused.tbl"
cp "$linux_dir/apply-refused.tbl" "$windows_dir/apply-refused.tbl"
for name in Ness Paula Jeff Poo; do
  printf '@Hello, %s. Would you like to save your game?[03]\n' "$name"
  printf '@The meteor fell on the hill behind the house of %s.[1C 02 01]\n' "$name"
  printf '@Would you like to hear the news, %s? Everyone in town is talking.\n' "$name"
done >"$side_by_side/fit-script.txt"
printf '\xEF\xBB\xBF/00=[END]\r\n*FE\r\n50=\r\n91=a\r\n1501= on the \r\n17FF=town\r\n' \
  >"$linux_dir/other.tbl"
cp "$linux_dir/other.tbl" "$windows_dir/other.tbl"
printf '1501=a\n91=b\n' >"$linux_dir/refused.tbl"
cp "$linux_dir/refused.tbl" "$windows_dir/refused.tbl"
chown -R "$tester" "$windows_dir"
chmod 755 "$side_by_side"
chmod 644 "$side_by_side"/*.txt "$side_by_side"/*.tbl

compared=0
# run_both NAME INPUT PROGRAM ARGS...: runs both builds in their own copy of
# the fixtures, INPUT on standard input, keeping what each gives in $results.
run_both() {
  local name="$1" input="$2" program="$3"
  shift 3
  local status=0
  (cd "$linux_dir" && "$host/bin/$program" "$@") <"$input" >"$results/$name.linux.out" \
    2>"$results/$name.linux.err" || status=$?
  echo "$status" >"$results/$name.linux.status"
  status=0
  # Wine hands a program its arguments decoded by the locale's character set.
  as_tester env LC_ALL=C.UTF-8 bash -c 'cd "$1" && shift && exec wine "$@"' _ "$windows_dir" \
    "$build/bin/$program.exe" "$@" <"$input" >"$results/$name.windows.out" \
    2>"$results/$name.windows.err" || status=$?
  echo "$status" >"$results/$name.windows.status"
}

# differences NAME: prints every part in which the two runs differ, with
# what Windows said on its standard error, and fails if there is one.
differences() {
  local name="$1" part differ=
  for part in out err status; do
    if ! cmp -s "$results/$name.linux.$part" "$results/$name.windows.$part"; then
      echo "$name: the Windows program's $part differs from Linux:" >&2
      diff <(od -c "$results/$name.linux.$part") <(od -c "$results/$name.windows.$part") | head -20 >&2
      differ=1
    fi
  done
  if [[ -n "$differ" ]]; then
    echo "$name: Windows exited with $(cat "$results/$name.windows.status") and said:" >&2
    head -c 2000 "$results/$name.windows.err" >&2
    return 1
  fi
}

# same_saving NAME INPUT PROGRAM ARGS...: fails unless both builds give the
# same bytes, for a command that changes the image and so runs only once.
same_saving() {
  run_both "$@"
  differences "$1" || exit 1
  compared=$((compared + 1))
}

# same NAME INPUT PROGRAM ARGS...: as same_saving, for a command that changes
# no file, which is run a second time when the first run differs, both runs
# shown: once a Windows program under wine came back with nothing at all, and
# two runs in a row tell such a hiccup apart from a real difference.
same() {
  local name="$1"
  run_both "$@"
  if differences "$name"; then
    compared=$((compared + 1))
    return 0
  fi
  echo "$name: running both again" >&2
  run_both "$@"
  differences "$name" || exit 1
  echo "$name: the same bytes on the second run; the first run's difference is above" >&2
  compared=$((compared + 1))
}
none=/dev/null
same compress $none tarvex-cli compress "Hello there, in the town."
same compress-lines "$side_by_side/lines.txt" tarvex-cli compress
same compress-shortest-json "$side_by_side/lines.txt" tarvex-cli compress --shortest --json
same compress-refused $none tarvex-cli compress "café"
same compress-rom "$side_by_side/lines.txt" tarvex-cli compress --rom game.smc
same compress-headerless "$side_by_side/lines.txt" tarvex-cli compress --rom game.sfc --json
same decompress-rom "$side_by_side/codes.txt" tarvex-cli decompress --rom game.smc
same decompress-refused $none tarvex-cli decompress "[15 00]"
same dictionary-rom $none tarvex-cli dictionary --rom game.sfc --json
same list $none vesplin-cli list game.smc
same list-section $none vesplin-cli list game.sfc --section 17 --json
same find $none vesplin-cli find game.smc " there"
same_saving set $none vesplin-cli set game.smc "[15 02]" "Hi!"
same_saving set-headerless $none vesplin-cli set game.sfc "17 FF" "<=>?"
same set-refused $none vesplin-cli set game.smc "[15 05]" "these"
same missing-image $none vesplin-cli list missing.smc
same compress-codes "$linux_dir/script.txt" tarvex-cli compress --codes --shortest --json
same decompress-codes $none tarvex-cli decompress --codes "[70][1c 02 01][15 00][50]"
same usage-codes "$side_by_side/lines.txt" tarvex-cli usage --codes --rom game.smc script.txt -
same fit "$side_by_side/fit-script.txt" tarvex-cli fit --codes --rom game.smc
same fit-greedy "$side_by_side/fit-script.txt" tarvex-cli fit --codes --greedy --rom game.sfc --keep "[15 01],[16 20]"
same table $none tarvex-cli table
same table-rom $none tarvex-cli table --rom game.smc
same table-table $none tarvex-cli table --table other.tbl
same compress-table "$side_by_side/lines.txt" tarvex-cli compress --shortest --table other.tbl
same decompress-table "$side_by_side/codes.txt" tarvex-cli decompress --table other.tbl
same usage-table "$side_by_side/lines.txt" tarvex-cli usage --codes --table other.tbl script.txt -
same compress-table-refused $none tarvex-cli compress --table refused.tbl "Hello"
same fit-as-table "$side_by_side/fit-script.txt" tarvex-cli fit --codes --as-table --rom game.sfc
same_saving apply "$side_by_side/apply.txt" vesplin-cli apply game.smc
same apply-dry-run "$side_by_side/apply.txt" vesplin-cli apply game.sfc - --dry-run
same apply-refused $none vesplin-cli apply game.smc apply-refused.txt
same apply-table-dry-run "$side_by_side/apply.tbl" vesplin-cli apply --dry-run game.sfc
same_saving apply-table "$side_by_side/apply.tbl" vesplin-cli apply game.sfc -
same apply-table-refused $none vesplin-cli apply game.sfc apply-refused.tbl
for image in game.smc game.sfc; do
  if cmp -s "$linux_dir/$image" "$side_by_side/pristine/$image"; then
    echo "$image: the save left the image as it was" >&2
    exit 1
  fi
  if ! cmp "$linux_dir/$image" "$windows_dir/$image"; then
    echo "$image: the Windows program saved other bytes than Linux" >&2
    exit 1
  fi
  compared=$((compared + 1))
done
echo "$compared comparisons, every one the same bytes."
