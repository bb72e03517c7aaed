#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own qt6-base source, once per
# machine, and prints the folder it is installed in. Debian ships no Qt for
# mingw-w64; the source package is the same version as the Linux build's Qt,
# whose host tools (moc, rcc, uic) the cross build uses.
#
# The result is kept outside the work tree, keyed by the Qt version and the
# hashes of this script and the toolchain file, so a changed recipe builds anew and an unchanged one is reused.
# The first build takes about half an hour on two cores.
set -euo pipefail

TV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QT_VERSION="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null | sed 's/[+~-].*//')"
if [[ -z "$QT_VERSION" ]]; then
  echo "qt6-base-dev is not installed; run scripts/setup.sh first" >&2
  exit 1
fi
TOOLCHAIN="$TV_ROOT/cmake/toolchains/mingw-w64-x86_64.cmake"
SCRIPT_HASH="$(cat "${BASH_SOURCE[0]}" "$TOOLCHAIN" | sha256sum | cut -c1-12)"
CACHE_ROOT="${TV_QT_CACHE:-/var/cache/tarvex-vesplin}"
PREFIX="$CACHE_ROOT/qt-$QT_VERSION-$SCRIPT_HASH"
JOBS="${TV_JOBS:-2}"

if [[ -f "$PREFIX/.complete" ]]; then
  echo "$PREFIX"
  exit 0
fi

# An interrupted build resumes where it stopped, even from another clone of
# the project: the build refers to its own copy of the toolchain file.
WORK="$CACHE_ROOT/qt-$QT_VERSION-$SCRIPT_HASH.build"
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
fi
if [[ -z "$SRC" ]]; then
  echo "apt-get source qt6-base found nothing" >&2
  exit 1
fi

# Without Direct2D, 6.4's Gui leaves out the DirectWrite 3 font database that
# the Windows plugin asks for when DirectWrite 3 is on, so it is turned off
# below too; the plugin then uses its GDI font database.
#
# With OpenGL off, 6.4's Windows plugin still asks the dynamic OpenGL loader
# whether it renders in software; that code must only build with OpenGL.
WINDOW_CPP="$SRC/src/plugins/platforms/windows/qwindowswindow.cpp"
sed -i '/^static inline bool isSoftwareGl()/,/^}/ s/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' "$WINDOW_CPP"
if ! grep -q '^#if QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)$' "$WINDOW_CPP"; then
  echo "qwindowswindow.cpp: the line to guard was not found" >&2
  exit 1
fi

cmake -S "$SRC" -B "$WORK/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$WORK/toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$PREFIX" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=ON \
  -DCMAKE_SHARED_LINKER_FLAGS="-static" \
  -DCMAKE_EXE_LINKER_FLAGS="-static" \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_tabletevent=OFF \
  -DFEATURE_opengl=OFF \
  -DFEATURE_dbus=OFF \
  -DFEATURE_sql=OFF \
  -DFEATURE_network=OFF \
  -DFEATURE_printsupport=OFF \
  -DFEATURE_concurrent=OFF \
  -DFEATURE_xml=OFF \
  -DFEATURE_direct2d=OFF \
  -DFEATURE_directwrite3=OFF
cmake --build "$WORK/build" --parallel "$JOBS"
cmake --install "$WORK/build" >/dev/null
touch "$PREFIX/.complete"
rm -rf "$WORK"
echo "$PREFIX"
