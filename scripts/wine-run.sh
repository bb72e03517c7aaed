#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under wine for ctest. Wine's own helper processes
# outlive the program and would keep ctest's output pipe open, so the program
# writes to files that are passed on once it has ended.
set -uo pipefail
output="$(mktemp -d)"
trap 'rm -rf "$output"' EXIT
wine "$@" >"$output/out" 2>"$output/err" </dev/null
status=$?
cat "$output/out"
cat "$output/err" >&2
exit "$status"
