#!/usr/bin/env bash
# Cross-builds the Windows programs and their tests and runs every test with
# ctest under wine, as an unprivileged user (root would ignore the read-only
# attribute that some tests set), with the window tests on a virtual display.
#
# Then scripts/compare-windows-output.sh runs the Linux and the Windows
# command-line programs side by side.
#
#   TV_WINDOWS_GUI=OFF  tests the core and the command-line programs only,
#                       without building Qt for Windows
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

TV_PACKAGES+=(wine wine64 fonts-wine xvfb xauth rsync)
tv_install_packages

source "$TV_ROOT/scripts/wine-user.sh"

# The tests run from the work tree, which the test user must be able to read.
# A tree it cannot reach (a clone in root's home, say) is copied to a place it
# can, and the copy runs this script.
if ! runuser -u "$tester" -- test -r "$TV_ROOT/scripts/wine-run.sh"; then
  if [[ -n "${TV_WINDOWS_STAGED:-}" ]]; then
    echo "The user $tester cannot read $TV_ROOT." >&2
    exit 1
  fi
  stage="${TV_WINDOWS_STAGE:-/var/tmp/tarvex-vesplin-windows}"
  echo "The user $tester cannot read $TV_ROOT; testing a copy in $stage"
  mkdir -p "$stage"
  chmod 755 "$stage"
  # The copy's own build folders stay: they are what a later run reuses.
  rsync -a --delete --exclude=/build/ --exclude=/dist/ "$TV_ROOT/" "$stage/src/"
  chmod -R a+rX "$stage/src"
  TV_WINDOWS_STAGED=1 exec bash "$stage/src/scripts/test-windows.sh"
fi

TV_WINDOWS_TESTS=ON bash "$TV_ROOT/scripts/build-windows.sh"
build="$TV_ROOT/build/windows"
if [[ "${TV_WINDOWS_GUI:-ON}" != ON ]]; then
  build="$TV_ROOT/build/windows-nogui"
fi
chown -R "$tester" "$build"

# A server left by an earlier run would not see this run's settings.
as_tester wineserver --kill >/dev/null 2>&1 || true
# One server for the whole run saves its start in every test; the first start
# of wine lays out its Windows folder, kept out of the first test's time.
as_tester wineserver --persistent
trap 'as_tester wineserver --kill >/dev/null 2>&1 || true' EXIT
as_tester wineboot --init >/dev/null 2>&1

as_tester xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure --timeout 300

bash "$TV_ROOT/scripts/compare-windows-output.sh" "$build"
