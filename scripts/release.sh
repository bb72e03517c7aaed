#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a release of the committed tree into dist/release/: the Debian
# package, the Windows zip and the source tarball, each named with the
# version, with their SHA256SUMS beside them, and prints their paths, one a
# line, as the last lines of standard output: bash scripts/release.sh
#
# Every date in them is the last commit's and no path of the clone goes into
# them, so another clone of the same commit, anywhere on a Debian 12 machine
# with the same packages (and the same Qt for Windows cache), gives the same
# bytes: compare the two SHA256SUMS files.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

# The Windows build installs its own packages; this is what is needed first.
tv_install_packages
cd "$TV_ROOT"

# A release is what a commit holds, so that anyone can rebuild it from that
# commit; a change that is not committed would be in it and nowhere else.
if ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "release.sh: $TV_ROOT is not a git clone; a release is built from a commit." >&2
  exit 1
fi
changes="$(git status --porcelain)"
if [[ -n "$changes" ]]; then
  echo "release.sh: the tree has uncommitted changes or untracked files; commit or remove them, then run it again:" >&2
  echo "$changes" >&2
  exit 1
fi
commit="$(git rev-parse HEAD)"

# The package takes Tarvex's number (packaging/CMakeLists.txt); so does the
# release.
version="$(sed -n 's/^set(TARVEX_VERSION \([0-9][0-9.]*\))$/\1/p' CMakeLists.txt)"
if [[ -z "$version" ]]; then
  echo "release.sh: CMakeLists.txt has no set(TARVEX_VERSION x.y.z) line." >&2
  exit 1
fi
name="tarvex-vesplin-$version"
SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)"
export SOURCE_DATE_EPOCH

# New build folders, so that nothing an earlier build left in a CMake cache (a
# maintainer, an option given by hand) goes into the release.
rm -rf build/package build/windows
release="$TV_ROOT/dist/release"
rm -rf "$release"
mkdir -p "$release"

echo "== Debian package" >&2
deb="$(bash scripts/package.sh | tail -n 1)"
deb_version="$(dpkg-deb --field "$deb" Version)"
if [[ "$deb_version" != "$version" ]]; then
  echo "release.sh: the package's version is $deb_version, CMakeLists.txt says $version." >&2
  exit 1
fi
cp "$deb" "$release/"

echo "== Windows programs" >&2
TV_WINDOWS_GUI=ON TV_WINDOWS_TESTS=OFF bash scripts/build-windows.sh >&2
cp dist/tarvex-vesplin-windows.zip "$release/$name-windows.zip"

echo "== Source tarball" >&2
# git archive gives every entry the commit's time; the mode bits and line ends
# are fixed here rather than taken from the user's git settings, and gzip -n
# leaves out its own name and time.
git -c tar.umask=0022 -c core.autocrlf=false archive --format=tar --prefix="$name/" "$commit" |
  gzip -n -9 >"$release/$name.tar.gz"

# The build must not have changed what it was built from.
if [[ -n "$(git status --porcelain)" || "$(git rev-parse HEAD)" != "$commit" ]]; then
  echo "release.sh: the tree changed while the release was built:" >&2
  git status --porcelain >&2
  exit 1
fi

artefacts=("$(basename "$deb")" "$name-windows.zip" "$name.tar.gz")
(cd "$release" && sha256sum -- "${artefacts[@]}" >SHA256SUMS)
echo "Release $version of commit $commit:" >&2
for file in "${artefacts[@]}" SHA256SUMS; do
  echo "$release/$file"
done
