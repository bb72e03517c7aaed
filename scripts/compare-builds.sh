#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# compare-builds.sh OLD_BIN_DIR NEW_BIN_DIR [WRITE_FIXTURE_IMAGES]: runs every
# tarvex-cli command of two builds on the same scripts with control codes
# (well formed, malformed, unencodable characters, empty lines, CRLF, lines
# longer than a read block, standard input and files, fixture images) and
# fails unless standard output, standard error and exit status are the same
# bytes. The one difference allowed is how compress and decompress name a
# refused line of standard input: "line 3: " before, "-:3: " now.
# Then it runs usage, fit, compress and decompress --ccs of both builds on a
# fixture project of CCScript modules (and on faulty modules, clashing
# folders, --out and --in-place on a fresh copy each time) and compares
# standard output, standard error, exit status and every file left behind.
# A run that ccs_expected below names may differ; it is reported as an
# expected difference, with its reason, and does not fail the script.
# WRITE_FIXTURE_IMAGES defaults to the one beside NEW_BIN_DIR or in
# build/dev/bin.
set -euo pipefail
old="$(cd "${1:?give the bin folder of the old build}" && pwd)"
new="$(cd "${2:?give the bin folder of the new build}" && pwd)"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
writer="${3:-}"
if [[ -z "$writer" ]]; then
  for candidate in "$new/write_fixture_images" "$root/build/dev/bin/write_fixture_images"; do
    if [[ -x "$candidate" ]]; then
      writer="$candidate"
      break
    fi
  done
fi
[[ -x "$writer" ]] || { echo "no write_fixture_images found; give it as the third argument" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$writer" "$work" >/dev/null
cd "$work"

printf '@Hello, Ness.[03][1c 02 01] Come in.\r\nthe town[15 01]\nbad [1C 2]\n\nx[1C 02\n' >script.txt
printf 'in the [15 0C][16 00][17 ff] there & here\n[[03]\n[03 ]\n[]\nHello there\r\n[15 05]\xC3\xA9[zz]\nno end' >more.txt
printf 'Hello there, in the town.\n@Do you want to rest?\nA line with & in it\n\nthe end\r\n[03]Hi\n' >plain.txt
printf '[15 02][50][15 01]\n[15 03]\n[16 2c][17 58]\n[78][99][03][1c 02 01]\n[1C 2]\nx[78]\n[15 00][15 07]\n\n[78]\r\n' >codes.txt
printf '[15 01]\n  [16 20]  \n\n' >keep.txt
printf '[15 01]\nnot a code\n' >keep-bad.txt
for name in Ness Paula Jeff Poo; do
  printf '@Hello, %s. Would you like to save your game?[03]\n' "$name"
  printf '@The meteor fell on the hill behind the house of %s.[1C 02 01][15 0c]\n' "$name"
  printf '@Would you like to hear the news, %s? Everyone in town is talking.\n' "$name"
done >fit.txt
# Lines longer than a read block, so that groups and characters fall across
# the blocks' ends.
awk 'BEGIN {
  for (i = 0; i < 9000; i++) printf "in the town[1c 02 01]\xC3\xA9 ";
  printf "\n";
  for (i = 0; i < 9000; i++) printf "Hello there [03][15 01]";
  printf "\r\n[0";
  for (i = 0; i < 30000; i++) printf "0 0";
  printf "0]\n";
}' >long.txt
awk 'BEGIN { for (i = 0; i < 9000; i++) printf "[78][99][1c 02 01][15 0C]"; printf "\n" }' >long-codes.txt

compared=0
differing=0
# same NAME INPUT NORMALISE ARGS...: runs both builds with INPUT on standard
# input; NORMALISE=yes lets "line N: " of the old build read "-:N: ".
same() {
  local name="$1" input="$2" normalise="$3"
  shift 3
  local status=0
  "$old/tarvex-cli" "$@" <"$input" >"$name.old.out" 2>"$name.old.err" || status=$?
  echo "$status" >"$name.old.status"
  status=0
  "$new/tarvex-cli" "$@" <"$input" >"$name.new.out" 2>"$name.new.err" || status=$?
  echo "$status" >"$name.new.status"
  if [[ "$normalise" == yes ]]; then
    sed -i 's/^tarvex-cli: line \([0-9]*\): /tarvex-cli: -:\1: /' "$name.old.err"
  fi
  compared=$((compared + 1))
  local part
  for part in out err status; do
    if ! cmp -s "$name.old.$part" "$name.new.$part"; then
      differing=$((differing + 1))
      echo "DIFFERENT: $name ($part): tarvex-cli $*" >&2
      diff <(head -c 2000 "$name.old.$part") <(head -c 2000 "$name.new.$part") >&2 || true
      return 0
    fi
  done
}

n=0
case_name() { n=$((n + 1)); echo "case$n"; }

for rom in "" "--rom game.smc" "--rom game.sfc"; do
  # shellcheck disable=SC2086
  set -- $rom
  for options in "" "--codes" "--json" "--shortest" "--codes --json" "--codes --shortest --json" "--shortest --json"; do
    # shellcheck disable=SC2086
    for input in script.txt more.txt plain.txt long.txt; do
      same "$(case_name)" "$input" yes compress "$@" $options
      same "$(case_name)" "$input" no usage "$@" $options
      same "$(case_name)" /dev/null no usage "$@" $options "$input"
      same "$(case_name)" "$input" no usage "$@" $options - plain.txt
    done
    # shellcheck disable=SC2086
    for text in "Hi[03]" "in the [1c 02 01]town" "bad [1C 2]" "x[1C 02" "A & B" "" "[15 0C]"; do
      same "$(case_name)" /dev/null no compress "$@" $options "$text"
    done
  done
  for options in "" "--codes" "--json" "--codes --json"; do
    # shellcheck disable=SC2086
    for input in codes.txt long-codes.txt script.txt; do
      same "$(case_name)" "$input" yes decompress "$@" $options
    done
    # shellcheck disable=SC2086
    for codes in "[78][99][03]" "[1c 02 01][15 0c]" "[1C 2]" "x" "[15 00]" ""; do
      same "$(case_name)" /dev/null no decompress "$@" $options "$codes"
    done
  done
  for options in "" "--json"; do
    # shellcheck disable=SC2086
    same "$(case_name)" /dev/null no dictionary "$@" $options
  done
done
same "$(case_name)" /dev/null no usage missing.txt
same "$(case_name)" /dev/null no usage --codes script.txt missing.txt
same "$(case_name)" /dev/null no compress --rom missing.smc "Hi"

for rom in game.smc game.sfc; do
  for options in "" "--codes" "--greedy" "--codes --greedy" "--codes --keep [15 01],[16 20]" \
    "--codes --keep @keep.txt" "--keep @keep-bad.txt" "--keep [15 01],x"; do
    # shellcheck disable=SC2086
    for input in fit.txt script.txt more.txt plain.txt; do
      same "$(case_name)" /dev/null no fit --rom "$rom" $options "$input"
      same "$(case_name)" "$input" no fit --rom "$rom" $options
    done
    # shellcheck disable=SC2086
    same "$(case_name)" /dev/null no fit --rom "$rom" $options fit.txt - missing.txt
  done
done
same "$(case_name)" /dev/null no fit --rom game.smc /dev/null
same "$(case_name)" /dev/null no --version

# same_apply NAME IMAGE LIST ARGS...: each build's vesplin-cli applies LIST to
# its own copy of IMAGE; the images must end the same too.
same_apply() {
  local name="$1" image="$2" list="$3"
  shift 3
  local build status
  for build in old new; do
    cp "$image" "$name.$build.image"
    status=0
    "${!build}/vesplin-cli" apply "$name.$build.image" "$list" "$@" \
      >"$name.$build.out" 2>"$name.$build.err" || status=$?
    echo "$status" >"$name.$build.status"
    sed -i "s/$name\.$build\.image/IMAGE/g" "$name.$build.out" "$name.$build.err"
  done
  compared=$((compared + 1))
  local part
  for part in out err status image; do
    if ! cmp -s "$name.old.$part" "$name.new.$part"; then
      differing=$((differing + 1))
      echo "DIFFERENT: $name ($part): vesplin-cli apply $image $list $*" >&2
      return 0
    fi
  done
}

"$new/tarvex-cli" fit --rom game.smc --codes fit.txt >proposal.txt 2>/dev/null
"$new/tarvex-cli" fit --rom game.smc --greedy plain.txt >proposal-greedy.txt 2>/dev/null || true
printf '[15 01]\t"this text is far too long for its entry"\n' >too-long.txt
printf '[15 01]\t"ab"\n[99 99]\t"x"\n' >not-an-entry.txt
printf '[15 02]\t"\\u00e9t"\n' >no-code.txt
for image in game.smc game.sfc; do
  for list in proposal.txt proposal-greedy.txt too-long.txt not-an-entry.txt no-code.txt; do
    for options in "" "--dry-run"; do
      # shellcheck disable=SC2086
      same_apply "$(case_name)" "$image" "$list" $options
    done
  done
done

# The fixture project: modules with control codes, menu text, a command body,
# a ROM write, a byte outside ASCII and Windows line ends behind a byte-order
# mark, a module in a folder of its own; faulty modules; a folder of none.
make_ccs_project() {
  local top="$1"
  mkdir -p "$top/proj/ccscript/town" "$top/bad" "$top/empty" "$top/loose"
  : >"$top/proj/Project.snake"
  cat >"$top/proj/ccscript/shop.ccs" <<'CCS'
// the shop
command e(label) "{long label}"
l_0xc5223c:
    "@Welcome, {name(1)}!  Is there anything you'd like?" linebreak
    "  I'll give you $[1C 0A 00 00 00 00] for it." next
    "[19 02]Buy[02][19 02]Sell[02][1C 07 02]" eob
    "@Would you like to hear the news? Everyone in town is talking." next
    "@The meteor fell on the hill behind the house.[1C 02 01][15 0c]" end
ROM[0xc5223c] = goto(shop.l_0xc5223c)
CCS
  cat >"$top/proj/ccscript/town/inn.ccs" <<'CCS'
/* The inn at the edge of town. "Quotes" in a comment are no string. */
inn_desk:
    "@Good evening, traveler. Would you like to stay the night?" next
    menu {
        "Yes": goto(inn_stay)
        "No": "@Maybe another time, then." end
    }
inn_stay:
    "@That will be $[1C 0A 00 00 00 00]. *Yawn*... Sleep well!|" pause(15)
    "@She said \"Welcome\" and smiled." eob
CCS
  printf '"@The Caf\xC3\xA9 is closed for the night." end\n' >"$top/proj/ccscript/cafe.ccs"
  printf '\xEF\xBB\xBF// a note\r\nhello:\r\n    "@Hello there, how are you today?" next\r\n    "@It is a fine day for a walk in the park." end\r\n' \
    >"$top/loose/hello.ccs"
  printf 'c: "@The other one is there" end\n' >"$top/bad/c.ccs"
  printf 'd: "@Unterminated string\n' >"$top/bad/d.ccs"
  cp game.smc game.sfc "$top/"
}

# Runs whose difference the newer build was made to have: a pattern of the
# arguments, then why.
ccs_expected=(
  "compress --ccs --out proj/ccscript* proj|compress refuses --out in the modules' own folder or within it"
  "* empty|a folder without modules is named in the words that say so"
)
# The reason a run may differ, or nothing.
ccs_expected_reason() {
  local entry
  for entry in "${ccs_expected[@]}"; do
    # shellcheck disable=SC2053
    if [[ "$1" == ${entry%%|*} ]]; then
      echo "${entry#*|}"
      return 0
    fi
  done
}

ccs_compared=0
ccs_differing=0
ccs_expected_seen=0
# same_ccs ARGS...: each build runs tarvex-cli ARGS in a fresh copy of the
# fixture, at the same path, so that names in messages are the same.
same_ccs() {
  local build status part reason key="$*" at="$work/ccs-run"
  for build in old new; do
    rm -rf "$at"
    mkdir -p "$at"
    make_ccs_project "$at"
    status=0
    (cd "$at" && "${!build}/tarvex-cli" "$@" >"$work/ccs.$build.out" 2>"$work/ccs.$build.err") ||
      status=$?
    echo "$status" >"$work/ccs.$build.status"
    # fit's progress lines come with time, so they are left out.
    sed -i '/^tarvex-cli: fitting: /d' "$work/ccs.$build.err"
    (cd "$at" && find . -type d | sort && find . -type f | sort | while read -r file; do
      printf '%s %s %s\n' "$(stat -c %a "$file")" "$(md5sum <"$file" | cut -d' ' -f1)" "$file"
    done) >"$work/ccs.$build.files"
  done
  ccs_compared=$((ccs_compared + 1))
  for part in out err status files; do
    if ! cmp -s "$work/ccs.old.$part" "$work/ccs.new.$part"; then
      reason="$(ccs_expected_reason "$key")"
      if [[ -n "$reason" ]]; then
        ccs_expected_seen=$((ccs_expected_seen + 1))
        echo "EXPECTED DIFFERENCE: tarvex-cli $key ($part): $reason" >&2
      else
        ccs_differing=$((ccs_differing + 1))
        echo "DIFFERENT: tarvex-cli $key ($part)" >&2
        diff <(head -c 2000 "$work/ccs.old.$part") <(head -c 2000 "$work/ccs.new.$part") >&2 || true
      fi
      return 0
    fi
  done
}

for paths in "proj" "proj/ccscript/shop.ccs" "proj loose" "loose/hello.ccs" "bad" "proj bad" \
  "empty" "missing" "proj proj"; do
  for options in "" "--json" "--shortest" "--rom game.smc" "--rom game.sfc --shortest --json"; do
    # shellcheck disable=SC2086
    same_ccs usage --ccs $options $paths
  done
  for options in "" "--greedy" "--as-table" "--keep [15 01],[16 20]"; do
    # shellcheck disable=SC2086
    same_ccs fit --rom game.smc --ccs $options $paths
  done
  for options in "" "--shortest" "--rom game.sfc" "--out out" "--shortest --out out" \
    "--in-place" "--rom game.smc --in-place"; do
    # shellcheck disable=SC2086
    same_ccs compress --ccs $options $paths
  done
  for options in "" "--json" "--out out" "--in-place"; do
    # shellcheck disable=SC2086
    same_ccs decompress --ccs $options $paths
  done
done
for out in proj/ccscript proj/ccscript/new proj/ccscript/town loose proj; do
  same_ccs compress --ccs --out "$out" proj
  same_ccs decompress --ccs --out "$out" proj
done
same_ccs compress --ccs --out out proj/ccscript/shop.ccs proj/ccscript
same_ccs decompress --ccs --out proj/ccscript/town proj/ccscript/town/inn.ccs
compared=$((compared + ccs_compared))
differing=$((differing + ccs_differing))
if ((ccs_expected_seen > 0)); then
  echo "compare-builds: $ccs_expected_seen module runs differ as the newer build means them to" >&2
fi

if ((differing > 0)); then
  echo "compare-builds: $differing of $compared runs differ" >&2
  exit 1
fi
echo "compare-builds: $compared runs, every one the same bytes (refused lines of standard input named -:N:)" \
  "but the $ccs_expected_seen expected module runs above"
