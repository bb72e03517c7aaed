#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of both programs into build/package and prints its
# path as the last line: bash scripts/package.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

tv_install_packages
cd "$TV_ROOT"

# Debian's own compiler and linker flags (hardening, reproducible paths), as a
# package built by the distribution gets them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxx_flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
linker_flags="$(dpkg-buildflags --get LDFLAGS)"
# Dates written into the package (the man pages') are the last commit's, so
# that building the same commit again gives the same files.
if git -C "$TV_ROOT" rev-parse --git-dir >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH="$(git -C "$TV_ROOT" log -1 --format=%ct)"
  export SOURCE_DATE_EPOCH
fi

# Whoever publishes the package names themselves as its maintainer:
# TV_PACKAGE_MAINTAINER="Name <address>" bash scripts/package.sh
maintainer=()
if [[ -n "${TV_PACKAGE_MAINTAINER:-}" ]]; then
  maintainer=("-DTV_PACKAGE_MAINTAINER=$TV_PACKAGE_MAINTAINER")
fi

tv_build build/package "${maintainer[@]}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTV_WERROR=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr "-DCMAKE_CXX_FLAGS=$cxx_flags" \
  "-DCMAKE_EXE_LINKER_FLAGS=$linker_flags" >&2
rm -f build/package/*.deb
(cd build/package && cpack -G DEB >&2)
packages=("$TV_ROOT"/build/package/*.deb)
echo "${packages[0]}"
