#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the Windows programs on Debian 12 and lays them out as a
# portable folder, dist/windows/, with everything they need beside them, and
# a zip of it in dist/. The first run builds Qt for Windows (about half an
# hour on two cores, see scripts/build-qt-windows.sh); later runs reuse it.
#
#   TV_WINDOWS_GUI=OFF   builds the core and the command-line programs only,
#                        with no Qt and no dist/ folder
#   TV_WINDOWS_TESTS=ON  builds the test programs too (scripts/test-windows.sh)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

# Qt's build runs perl scripts of its own (syncqt).
TV_PACKAGES+=(g++-mingw-w64-x86-64-posix zip perl)
tv_install_packages

gui="${TV_WINDOWS_GUI:-ON}"
tests="${TV_WINDOWS_TESTS:-OFF}"
toolchain="$TV_ROOT/cmake/toolchains/mingw-w64-x86_64.cmake"
cache_root="${TV_QT_CACHE:-/var/cache/tarvex-vesplin}"
build="$TV_ROOT/build/windows"
if [[ "$gui" != ON ]]; then
  build="$TV_ROOT/build/windows-nogui"
fi
prefixes=()

# GoogleTest for the target, from Debian's source of it.
if [[ "$tests" == ON ]]; then
  gtest_options=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_STANDARD=20)
  # The key leaves out the licence line, as Qt's does (scripts/build-qt-windows.sh).
  gtest_key="$( (cat "$toolchain" /usr/src/googletest/CMakeLists.txt; echo "${gtest_options[*]}") |
    grep -vxF '# SPDX-License-Identifier: GPL-3.0-or-later' | sha256sum | cut -c1-12)"
  gtest_prefix="$cache_root/googletest-mingw-$gtest_key"
  if [[ ! -f "$gtest_prefix/.complete" ]]; then
    rm -rf "$gtest_prefix.build"
    cmake -S /usr/src/googletest -B "$gtest_prefix.build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${gtest_options[@]}" \
      -DCMAKE_INSTALL_PREFIX="$gtest_prefix" >/dev/null
    cmake --build "$gtest_prefix.build" --parallel 2
    cmake --install "$gtest_prefix.build" >/dev/null
    touch "$gtest_prefix/.complete"
    rm -rf "$gtest_prefix.build"
  fi
  prefixes+=("$gtest_prefix")
fi

# The icons are painted by the programs' own code; a Linux build of a small
# tool paints them into .ico files for the Windows resources.
icons="$TV_ROOT/build/windows-icons"
cmake -S "$TV_ROOT" -B "$TV_ROOT/build/windows-icon-tool" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$TV_ROOT/build/windows-icon-tool" --target write_program_icons
mkdir -p "$icons"
QT_QPA_PLATFORM=offscreen "$TV_ROOT/build/windows-icon-tool/bin/write_program_icons" "$icons"

options=("-DTV_WINDOWS_ICONS=$icons")
if [[ "$gui" == ON ]]; then
  qt_prefix="$(bash "$TV_ROOT/scripts/build-qt-windows.sh" | tail -n 1)"
  prefixes+=("$qt_prefix")
  options+=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DTV_TEST_QT_PLATFORM=windows)
else
  options+=(-DTV_GUI=OFF)
fi

# The same commit gives the same bytes wherever it is cloned: no clone path
# in the programs (the build folder lies inside the clone), no link time in
# their headers, and the last commit's date wherever a date is written (strip
# stamps the Windows files with SOURCE_DATE_EPOCH, the zip's entries carry it).
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]] && git -C "$TV_ROOT" rev-parse --git-dir >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH="$(git -C "$TV_ROOT" log -1 --format=%ct)"
fi
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(date +%s)}"
prefix_path="$(IFS=';'; echo "${prefixes[*]}")"
cmake -S "$TV_ROOT" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix_path" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$TV_ROOT/scripts/wine-run.sh" \
  "-DCMAKE_CXX_FLAGS=-ffile-prefix-map=$TV_ROOT=." \
  -DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-insert-timestamp \
  -DBUILD_TESTING="$tests" -DTV_WERROR=ON \
  "${options[@]}" >/dev/null
cmake --build "$build" --parallel "${TV_JOBS:-$(nproc)}"

if [[ "$gui" != ON ]]; then
  echo "Built: $build/bin"
  exit 0
fi
# Qt beside the programs and tests of the build too, as in the portable
# folder, so that they run from where they were built; the window tests also
# load Qt Test.
bash "$TV_ROOT/scripts/deploy-qt-windows.sh" "$qt_prefix" "$build/bin"
if [[ "$tests" == ON ]]; then
  cp "$qt_prefix/bin/Qt6Test.dll" "$build/bin/"
fi

# The portable folder: the programs, Qt's libraries and the plugins they load.
dist="$TV_ROOT/dist/windows"
rm -rf "$dist"
mkdir -p "$dist"
cp "$build/bin/Tarvex.exe" "$build/bin/Vesplin.exe" "$build/bin/VesplinScript.exe" \
  "$build/bin/tarvex-cli.exe" "$build/bin/vesplin-cli.exe" "$dist/"
x86_64-w64-mingw32-strip --strip-unneeded "$dist"/*.exe
bash "$TV_ROOT/scripts/deploy-qt-windows.sh" "$qt_prefix" "$dist"
# Vesplin Script's help names the README beside the programs.
cp "$TV_ROOT/README.md" "$dist/"
# Entries in name order, each with the same time and mode bits, and no Unix
# owner or time fields (-X); zip writes local time, hence TZ=UTC.
chmod -R u=rwX,go=rX "$dist"
find "$dist" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$TV_ROOT/dist" && rm -f tarvex-vesplin-windows.zip &&
  find windows | LC_ALL=C sort | TZ=UTC zip -qX tarvex-vesplin-windows.zip -@)
echo "Built: $dist and $TV_ROOT/dist/tarvex-vesplin-windows.zip"
