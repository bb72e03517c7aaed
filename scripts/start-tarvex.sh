#!/usr/bin/env bash
# Builds everything and starts Tarvex.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

tv_install_packages
tv_build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
echo "Built everything into $TV_ROOT/build/release/bin; the Tarvex window is not there yet."
