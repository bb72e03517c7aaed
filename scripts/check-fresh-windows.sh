#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows that the Windows tests take a new machine's path: removes the test
# user, its home, every wine prefix and staged copy the tests make, and the
# cached cross-built GoogleTest, then runs the core and command-line tests
# under wine; twice, each from that clean state. The Qt for Windows cache
# stays, as it only saves time (and TV_WINDOWS_GUI=OFF does not use it).
#   bash scripts/check-fresh-windows.sh
set -euo pipefail
TV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache_root="${TV_QT_CACHE:-/var/cache/tarvex-vesplin}"
tester=tv-wine-tester

forget_earlier_runs() {
  if id "$tester" >/dev/null 2>&1; then
    pkill -KILL -u "$tester" 2>/dev/null || true
    sleep 1
    userdel --force --remove "$tester" 2>/dev/null || userdel --force "$tester"
  fi
  rm -rf "/home/$tester" /tmp/tarvex-vesplin-wine.* /tmp/tarvex-vesplin-windows.* \
    /var/tmp/tarvex-vesplin-windows "$cache_root"/googletest-mingw-*
  rm -rf "$TV_ROOT/build/windows-nogui"
}

# Nothing a run made may outlive it but the caches.
check_nothing_left() {
  local left
  left="$(find /tmp -maxdepth 1 \( -name 'tarvex-vesplin-wine.*' -o -name 'tarvex-vesplin-windows.*' \) | head -n 5)"
  if [[ -n "$left" ]]; then
    echo "A run left behind: $left" >&2
    exit 1
  fi
  # Wine's helpers end a moment after the server is told to stop, and a
  # process that has ended but is not yet reaped runs no more.
  local tries
  for tries in $(seq 20); do
    if ! ps -o stat= -u "$tester" | grep -qv '^Z'; then
      return 0
    fi
    sleep 1
  done
  echo "A run left processes of $tester running:" >&2
  ps -o pid,stat,cmd -u "$tester" >&2
  exit 1
}

for round in 1 2; do
  echo "== Round $round: the Windows tests on a machine that never ran them"
  forget_earlier_runs
  TV_WINDOWS_GUI=OFF bash "$TV_ROOT/scripts/test-windows.sh"
  check_nothing_left
done
echo "Both rounds passed from a clean state."
