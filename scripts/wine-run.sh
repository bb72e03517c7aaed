#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under wine for ctest. Wine's own helper processes
# outlive the program and would keep ctest's output pipe open, so the program
# writes to files that are passed on once it has ended.
#
# Now and then wine gives back a failure at once without the program having
# printed a line (seen twice in one run of 495 tests, never again in the runs
# around it). A test program prints from its first moment, unbuffered (see
# gametext/tests/support/own_user_folders.cpp), so such a silence means the
# program never ran: it is said, and the program is started once more, whose
# result is the one that counts. A program that printed anything is never
# started again.
set -uo pipefail
output="$(mktemp -d)"
trap 'rm -rf "$output"' EXIT

run() {
  wine "$@" >"$output/out" 2>"$output/err" </dev/null
}

run "$@"
status=$?
if [[ $status -ne 0 && ! -s "$output/out" && ! -s "$output/err" ]]; then
  echo "wine-run.sh: wine ended with status $status before $1 printed anything; starting it once more." >&2
  run "$@"
  status=$?
fi
cat "$output/out"
cat "$output/err" >&2
exit "$status"
