#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks it as a distribution would: the files a
# DESTDIR install puts in place, the menu entries and metainfo against their
# validators, the installed command-line programs, and lintian on the package.
# Prints one "ok: ..." line per check that passed; stops at the first failure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

deb="$(bash "$TV_ROOT/scripts/package.sh" | tail -n 1)"
[[ "$(basename "$deb")" =~ ^tarvex-vesplin_[0-9]+\.[0-9]+\.[0-9]+_[a-z0-9]+\.deb$ ]]
echo "ok: package built: $deb"

stage="$TV_ROOT/build/package-root"
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$TV_ROOT/build/package" >/dev/null
usr="$stage/usr"
missing=0
window_programs=(Tarvex Vesplin VesplinScript)
for program in "${window_programs[@]}" tarvex-cli vesplin-cli; do
  for file in "bin/$program" "share/man/man1/$program.1.gz"; do
    [[ -s "$usr/$file" ]] || { echo "missing: $file" >&2; missing=1; }
  done
done
for program in "${window_programs[@]}"; do
  id="io.github.tarvexvesplin.$program"
  for file in "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$id.svg"; do
    [[ -s "$usr/$file" ]] || { echo "missing: $file" >&2; missing=1; }
  done
  for size in 16 32 48 64 128 256; do
    png="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    if ! file "$png" | grep -q "PNG image data, $size x $size,"; then
      echo "not a ${size}x${size} PNG: $png" >&2
      missing=1
    fi
  done
done
for file in copyright changelog.gz README.md.gz; do
  [[ -s "$usr/share/doc/tarvex-vesplin/$file" ]] || { echo "missing: doc/$file" >&2; missing=1; }
done
((missing == 0))
echo "ok: DESTDIR install holds every program, page, menu entry, metainfo file and icon"

desktop-file-validate "$usr"/share/applications/*.desktop
echo "ok: desktop-file-validate"

appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml >/dev/null
echo "ok: appstreamcli validate --no-net"

for cli in tarvex-cli vesplin-cli; do
  version="$("$usr/bin/$cli" --version | head -n 1)"
  [[ "$version" =~ ^$cli\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "$cli --version: $version" >&2; exit 1; }
  "$usr/bin/$cli" --version | grep -q '^License GPL-3.0-or-later' ||
    { echo "$cli --version names no licence" >&2; exit 1; }
  echo "ok: installed $version"
done

# Kept warnings would go to an override file with the reason; there are none.
lintian --fail-on error,warning --display-info "$deb" 2>&1 |
  { grep -v '^running with root privileges' || true; }
echo "ok: lintian reports no error and no warning"
