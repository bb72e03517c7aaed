#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt for 64-bit Windows from Debian's own qt6-base source, once per
# machine, and prints the folder it is installed in as the last line of
# standard output. Debian ships no Qt for mingw-w64; the source package is the
# same version as the Linux build's Qt, whose host tools (moc, rcc, uic) the
# cross build uses.
#
# The result is kept outside the work tree, keyed by the Qt version and the
# hashes of the recipe (scripts/qt-windows-recipe.sh) and the toolchain file,
# so a changed recipe builds anew and an unchanged one is reused. The build's
# own output, with ninja's [n/N] counter, goes to standard error as it runs.
# The first build takes about half an hour on two cores.
set -euo pipefail

TV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$TV_ROOT/scripts/qt-windows-recipe.sh"
QT_VERSION="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null | sed 's/[+~-].*//')"
if [[ -z "$QT_VERSION" ]]; then
  echo "qt6-base-dev is not installed; run scripts/setup.sh first" >&2
  exit 1
fi
TOOLCHAIN="$TV_ROOT/cmake/toolchains/mingw-w64-x86_64.cmake"
# The licence line changes nothing in how Qt is built, so it is left out.
RECIPE_HASH="$(cat "$TV_ROOT/scripts/qt-windows-recipe.sh" "$TOOLCHAIN" |
  grep -vxF '# SPDX-License-Identifier: GPL-3.0-or-later' | sha256sum | cut -c1-12)"
CACHE_ROOT="${TV_QT_CACHE:-/var/cache/tarvex-vesplin}"
PREFIX="$CACHE_ROOT/qt-$QT_VERSION-$RECIPE_HASH"
JOBS="${TV_JOBS:-$(nproc)}"

if [[ -f "$PREFIX/.complete" ]]; then
  echo "Qt for Windows: reusing $PREFIX" >&2
  echo "$PREFIX"
  exit 0
fi

# An interrupted build resumes where it stopped, even from another clone of
# the project: the build refers to its own copy of the toolchain file.
WORK="$CACHE_ROOT/qt-$QT_VERSION-$RECIPE_HASH.build"
echo "Qt for Windows: building $QT_VERSION into $PREFIX (work folder $WORK)" >&2
mkdir -p "$WORK"
cp "$TOOLCHAIN" "$WORK/toolchain.cmake"

# apt-get source needs a deb-src entry for the same suites as the machine's
# binary packages.
SOURCES_FILE=/etc/apt/sources.list.d/tarvex-vesplin-src.sources
if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
  cat >"$SOURCES_FILE" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  apt-get update -qq
fi

SRC="$(find "$WORK" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)"
if [[ -z "$SRC" ]]; then
  (cd "$WORK" && apt-get source -qq qt6-base >/dev/null 2>&1)
  SRC="$(find "$WORK" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)"
  if [[ -z "$SRC" ]]; then
    echo "apt-get source qt6-base found nothing" >&2
    exit 1
  fi
fi
# The changes find their lines whether or not an interrupted run made them.
qt_windows_patch "$SRC"

cmake -S "$SRC" -B "$WORK/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$WORK/toolchain.cmake" \
  -DCMAKE_INSTALL_PREFIX="$PREFIX" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  "${QT_WINDOWS_OPTIONS[@]}" >&2
cmake --build "$WORK/build" --parallel "$JOBS" >&2
cmake --install "$WORK/build" >/dev/null
touch "$PREFIX/.complete"
rm -rf "$WORK"
echo "Qt for Windows: built into $PREFIX" >&2
echo "$PREFIX"
