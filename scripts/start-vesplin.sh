#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and starts Vesplin.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Vesplin is a desktop program and needs a desktop session: neither DISPLAY nor" >&2
  echo "WAYLAND_DISPLAY is set. Run this script from a terminal inside your desktop." >&2
  exit 1
fi

tv_install_packages
tv_build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
exec "$TV_ROOT/build/release/bin/Vesplin" "$@"
