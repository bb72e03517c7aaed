#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Adds the SPDX licence line to every tracked source file that
# scripts/check-licence-lines.sh finds without it: "// SPDX-License-Identifier:
# GPL-3.0-or-later" as the first line of a C++ file, "# ..." as the first line
# of a CMake, shell or Python file, or right after its "#!" line. Run it on a
# tree nobody else is editing, then review and commit the change.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

licence="SPDX-License-Identifier: GPL-3.0-or-later"
status=0
missing="$(bash scripts/check-licence-lines.sh 2>/dev/null)" || status=$?
if ((status == 0)); then
  echo "Every source file names its licence already."
  exit 0
fi
if [[ -z "$missing" ]]; then
  echo "scripts/check-licence-lines.sh failed without naming a file:" >&2
  bash scripts/check-licence-lines.sh >/dev/null
  exit 1
fi

while IFS= read -r path; do
  case "$path" in
    *.cpp | *.h) comment="// $licence" ;;
    *) comment="# $licence" ;;
  esac
  if [[ ! -s "$path" ]]; then
    printf '%s\n' "$comment" >"$path"
  elif [[ "$(head -c 2 -- "$path")" == "#!" ]]; then
    sed -i "1a\\$comment" -- "$path"
  else
    sed -i "1i\\$comment" -- "$path"
  fi
  echo "added the licence line: $path"
done <<<"$missing"
bash scripts/check-licence-lines.sh
