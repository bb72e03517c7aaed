#!/usr/bin/env bash
# Cross-builds the Windows programs and their tests and runs every test with
# ctest under wine, as an unprivileged user (root would ignore the read-only
# attribute that some tests set), with the window tests on a virtual display.
#
#   TV_WINDOWS_GUI=OFF  tests the core and the command-line programs only,
#                       without building Qt for Windows
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

TV_PACKAGES+=(wine wine64 xvfb xauth)
tv_install_packages

TV_WINDOWS_TESTS=ON bash "$TV_ROOT/scripts/build-windows.sh"
build="$TV_ROOT/build/windows"
if [[ "${TV_WINDOWS_GUI:-ON}" != ON ]]; then
  build="$TV_ROOT/build/windows-nogui"
fi

tester=tv-wine-tester
if ! id "$tester" >/dev/null 2>&1; then
  useradd --create-home --shell /bin/bash "$tester"
fi
tester_home="$(getent passwd "$tester" | cut -d: -f6)"
chown -R "$tester" "$build"
if ! runuser -u "$tester" -- test -x "$TV_ROOT/scripts/wine-run.sh"; then
  echo "The user $tester cannot reach $TV_ROOT; put the work tree where every user may read it." >&2
  exit 1
fi

as_tester() {
  runuser -u "$tester" -- env HOME="$tester_home" WINEPREFIX="$tester_home/.wine" \
    WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$@"
}
# A server left by an earlier run would not see this run's settings.
as_tester wineserver --kill >/dev/null 2>&1 || true
# One server for the whole run saves its start in every test; the first start
# of wine lays out its Windows folder, kept out of the first test's time.
as_tester wineserver --persistent
trap 'as_tester wineserver --kill >/dev/null 2>&1 || true' EXIT
as_tester wineboot --init >/dev/null 2>&1

as_tester xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure --timeout 300
