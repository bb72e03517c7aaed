#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Each start script starts its own program and hands it its arguments
# unchanged, and refuses to start without a desktop session. The scripts run
# in a copy of their folder beside a setup.sh that builds nothing, and the
# "programs" print their name and the arguments they were given, one a line.
set -euo pipefail

scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/scripts" "$root/build/release/bin"
cp "$scripts/start-window.sh" "$root/scripts/"
cat >"$root/scripts/setup.sh" <<'SETUP'
TV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tv_install_packages() { :; }
tv_build() { :; }
SETUP

failed=0
for pair in start-tarvex.sh:Tarvex start-vesplin.sh:Vesplin \
  start-vesplin-script.sh:VesplinScript; do
  script="${pair%%:*}"
  program="${pair#*:}"
  cp "$scripts/$script" "$root/scripts/"
  printf '#!/bin/sh\necho %s\nprintf "%%s\\n" "$@"\n' "$program" >"$root/build/release/bin/$program"
  chmod +x "$root/build/release/bin/$program"
  got="$(DISPLAY=:99 bash "$root/scripts/$script" --first "two words" "")"
  expected="$(printf '%s\n' "$program" --first "two words" "")"
  if [[ "$got" != "$expected" ]]; then
    echo "$script passed on:" >&2
    printf '  [%s]\n' "$got" >&2
    failed=1
  fi
  if DISPLAY= WAYLAND_DISPLAY= bash "$root/scripts/$script" >/dev/null 2>&1; then
    echo "$script started without a desktop session" >&2
    failed=1
  fi
done
exit "$failed"
