#!/usr/bin/env bash
# Cross-builds the Windows programs and their tests and runs every test with
# ctest under wine, as an unprivileged user (root would ignore the read-only
# attribute that some tests set), with the window tests on a virtual display.
#
# Then the Linux and the Windows command-line programs are run side by side on
# the same fixture images and must give the same bytes: output, messages, exit
# status and saved images.
#
#   TV_WINDOWS_GUI=OFF  tests the core and the command-line programs only,
#                       without building Qt for Windows
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

TV_PACKAGES+=(wine wine64 xvfb xauth rsync)
tv_install_packages

tester=tv-wine-tester
if ! id "$tester" >/dev/null 2>&1; then
  useradd --create-home --shell /bin/bash "$tester"
fi
tester_home="$(getent passwd "$tester" | cut -d: -f6)"

# The tests run from the work tree, which the test user must be able to read.
# A tree it cannot reach (a clone in root's home, say) is copied to a place it
# can, and the copy runs this script.
if ! runuser -u "$tester" -- test -r "$TV_ROOT/scripts/wine-run.sh"; then
  if [[ -n "${TV_WINDOWS_STAGED:-}" ]]; then
    echo "The user $tester cannot read $TV_ROOT." >&2
    exit 1
  fi
  stage="${TV_WINDOWS_STAGE:-/var/tmp/tarvex-vesplin-windows}"
  echo "The user $tester cannot read $TV_ROOT; testing a copy in $stage"
  mkdir -p "$stage"
  chmod 755 "$stage"
  # The copy's own build folders stay: they are what a later run reuses.
  rsync -a --delete --exclude=/build/ --exclude=/dist/ "$TV_ROOT/" "$stage/src/"
  chmod -R a+rX "$stage/src"
  TV_WINDOWS_STAGED=1 exec bash "$stage/src/scripts/test-windows.sh"
fi

TV_WINDOWS_TESTS=ON bash "$TV_ROOT/scripts/build-windows.sh"
build="$TV_ROOT/build/windows"
if [[ "${TV_WINDOWS_GUI:-ON}" != ON ]]; then
  build="$TV_ROOT/build/windows-nogui"
fi
chown -R "$tester" "$build"

as_tester() {
  runuser -u "$tester" -- env HOME="$tester_home" WINEPREFIX="$tester_home/.wine" \
    WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$@"
}
# A server left by an earlier run would not see this run's settings.
as_tester wineserver --kill >/dev/null 2>&1 || true
# One server for the whole run saves its start in every test; the first start
# of wine lays out its Windows folder, kept out of the first test's time.
as_tester wineserver --persistent
trap 'as_tester wineserver --kill >/dev/null 2>&1 || true' EXIT
as_tester wineboot --init >/dev/null 2>&1

as_tester xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure --timeout 300

echo "== The same bytes from the Linux and the Windows command-line programs"
host="$TV_ROOT/build/windows-host"
cmake -S "$TV_ROOT" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTV_GUI=OFF >/dev/null
cmake --build "$host" --target tarvex-cli vesplin-cli write_fixture_images
side_by_side="$(mktemp -d)"
trap 'as_tester wineserver --kill >/dev/null 2>&1 || true; rm -rf "$side_by_side"' EXIT
linux_dir="$side_by_side/linux"
windows_dir="$side_by_side/windows"
results="$side_by_side/results"
mkdir -p "$results"
"$host/bin/write_fixture_images" "$linux_dir"
cp -r "$linux_dir" "$windows_dir"
printf 'Hello there, in the town.\n@Do you want to rest?\nA line with & in it\n\nthe end' \
  >"$side_by_side/lines.txt"
printf '[15 02][50][15 01]\n[15 03]\n[16 2c][17 58]\n' >"$side_by_side/codes.txt"
chown -R "$tester" "$windows_dir"
chmod 755 "$side_by_side"
chmod 644 "$side_by_side"/*.txt

compared=0
# same NAME INPUT PROGRAM ARGS...: runs both builds in their own copy of the
# fixtures, INPUT on standard input, and compares what they give.
same() {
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
  local part
  for part in out err status; do
    if ! cmp -s "$results/$name.linux.$part" "$results/$name.windows.$part"; then
      echo "$name: the Windows program's $part differs from Linux:" >&2
      diff <(od -c "$results/$name.linux.$part") <(od -c "$results/$name.windows.$part") | head -20 >&2
      exit 1
    fi
  done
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
same set $none vesplin-cli set game.smc "[15 02]" "Hi!"
same set-headerless $none vesplin-cli set game.sfc 17FF "<=>?"
same set-refused $none vesplin-cli set game.smc "[15 05]" "these"
same missing-image $none vesplin-cli list missing.smc
for image in game.smc game.sfc; do
  if ! cmp "$linux_dir/$image" "$windows_dir/$image"; then
    echo "$image: the Windows program saved other bytes than Linux" >&2
    exit 1
  fi
  compared=$((compared + 1))
done
echo "$compared comparisons, every one the same bytes."
