# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the start scripts: tv_start_window NAME PROGRAM [ARGUMENTS...]
# builds everything and starts PROGRAM with the arguments unchanged; NAME is
# how the user knows the program.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

tv_start_window() {
  local name="$1"
  local program="$2"
  shift 2
  # Said before the build, which would take minutes for nothing.
  if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "$name is a desktop program and needs a desktop session: neither DISPLAY nor" >&2
    echo "WAYLAND_DISPLAY is set. Run this script from a terminal inside your desktop." >&2
    exit 1
  fi
  tv_install_packages
  tv_build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
  exec "$TV_ROOT/build/release/bin/$program" "$@"
}
