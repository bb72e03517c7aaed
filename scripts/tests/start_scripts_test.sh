#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Each start script hands its arguments to its program unchanged. The scripts
# run in a copy of their folder beside a setup.sh that builds nothing, and the
# "programs" print the arguments they were given, one a line.
set -euo pipefail

scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/scripts" "$root/build/release/bin"
cat >"$root/scripts/setup.sh" <<'SETUP'
TV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tv_install_packages() { :; }
tv_build() { :; }
SETUP

failed=0
for program in Tarvex Vesplin; do
  script="start-${program,,}.sh"
  cp "$scripts/$script" "$root/scripts/"
  printf '#!/bin/sh\nprintf "%%s\\n" "$@"\n' >"$root/build/release/bin/$program"
  chmod +x "$root/build/release/bin/$program"
  got="$(DISPLAY=:99 bash "$root/scripts/$script" --first "two words" "")"
  expected="$(printf '%s\n' --first "two words" "")"
  if [[ "$got" != "$expected" ]]; then
    echo "$script passed on:" >&2
    printf '  [%s]\n' "$got" >&2
    failed=1
  fi
done
exit "$failed"
