#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the Windows programs and their tests and runs every test with
# ctest under wine, as an unprivileged user (root would ignore the read-only
# attribute that some tests set), with the window tests on a virtual display.
#
# Then scripts/compare-windows-output.sh runs the Linux and the Windows
# command-line programs side by side.
#
# Every run takes a new machine's path: a wine prefix of its own, made before
# any wine server starts and removed at the end, and, where the test user
# cannot read the work tree, a new copy of the tree with new build folders.
# Only the caches of Qt for Windows and the cross-built GoogleTest, named by
# their recipes' hashes, are reused; they only save time.
#
#   TV_WINDOWS_GUI=OFF  tests the core and the command-line programs only,
#                       without building Qt for Windows
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

# Without the fonts of Windows, wine gives Qt a fallback font for the windows;
# the window tests are measured with the URW serif (C059) it picks when that
# is installed, not with a wider one that happens to be there.
TV_PACKAGES+=(wine wine64 fonts-wine fonts-urw-base35 xvfb xauth rsync)
tv_install_packages

source "$TV_ROOT/scripts/wine-user.sh"

# The tests run from the work tree, which the test user must be able to read.
# A tree it cannot reach (a clone in root's home, say) is copied to a new
# folder it can, the copy runs this script, and the folder goes at the end.
if ! runuser -u "$tester" -- test -r "$TV_ROOT/scripts/wine-run.sh"; then
  if [[ -n "${TV_WINDOWS_STAGED:-}" ]]; then
    echo "The user $tester cannot read $TV_ROOT." >&2
    exit 1
  fi
  stage="$(mktemp -d /tmp/tarvex-vesplin-windows.XXXXXX)"
  trap 'rm -rf "$stage"' EXIT
  chmod 755 "$stage"
  echo "The user $tester cannot read $TV_ROOT; testing a copy in $stage"
  rsync -a --exclude=/build/ --exclude=/dist/ "$TV_ROOT/" "$stage/src/"
  chmod -R a+rX "$stage/src"
  TV_WINDOWS_STAGED=1 bash "$stage/src/scripts/test-windows.sh"
  exit 0
fi

TV_WINDOWS_TESTS=ON bash "$TV_ROOT/scripts/build-windows.sh"
build="$TV_ROOT/build/windows"
if [[ "${TV_WINDOWS_GUI:-ON}" != ON ]]; then
  build="$TV_ROOT/build/windows-nogui"
fi
chown -R "$tester" "$build"

tv_wine_begin
trap tv_wine_end EXIT

as_tester xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure --timeout 300

# The window tests leave wine's desktop process behind on a display that is
# gone; the comparison starts from a server and prefix of its own instead.
tv_wine_end
unset TV_WINE_HOME
bash "$TV_ROOT/scripts/compare-windows-output.sh" "$build"
