#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails unless every tracked source file (C++, CMake, shell, Python) names its
# licence in an SPDX line among its first two lines: "// SPDX-License-Identifier:
# GPL-3.0-or-later" in C++, "# ..." in the others, right after a "#!" line.
# On failure it prints the paths of the files without it on standard output,
# one a line, for scripts/add-licence-lines.sh to take, and what is wrong on
# standard error. A file a tool writes carries the line too: the tool writes
# it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

licence="SPDX-License-Identifier: GPL-3.0-or-later"

# The source files: not data, documents or the templates of data files.
sources=()
while IFS= read -r -d '' path; do
  case "$path" in
    *.cpp | *.h | CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py)
      [[ -f "$path" ]] && sources+=("$path") ;;
  esac
done < <(git ls-files -z)

# One pass over the first two lines of every file; a file that never shows the
# line (an empty one too) is named at the end.
missing="$(awk -v licence="$licence" '
  FNR == 1 {
    comment = (FILENAME ~ /\.(cpp|h)$/ ? "// " : "# ") licence
  }
  $0 == comment { marked[FILENAME] = 1; nextfile }
  FNR == 2 { nextfile }
  END { for (i = 1; i < ARGC; i++) if (!(ARGV[i] in marked)) print ARGV[i] }
' "${sources[@]}")"

if [[ -n "$missing" ]]; then
  echo "These source files lack the line \"$licence\" (as a comment) in their first two lines; bash scripts/add-licence-lines.sh adds it:" >&2
  echo "$missing"
  exit 1
fi
echo "Every source file names its licence in an SPDX line."
