#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# deploy-qt-windows.sh QT_PREFIX FOLDER: copies the Qt libraries and plugins
# that the Windows programs load into FOLDER, beside the programs, stripped of
# what running them does not need, with Qt's licence texts and a note of the
# source they were built from in FOLDER/licenses.
set -euo pipefail
qt="$1"
folder="$2"
strip=(x86_64-w64-mingw32-strip --strip-unneeded)
cp "$qt/bin/Qt6Core.dll" "$qt/bin/Qt6Gui.dll" "$qt/bin/Qt6Widgets.dll" "$folder/"
"${strip[@]}" "$folder/Qt6Core.dll" "$folder/Qt6Gui.dll" "$folder/Qt6Widgets.dll"
# Only the plugins the programs load: the Windows platform and the Windows
# styles. They show no images but their painted icons, and Qt's recipe links
# the C++ runtime into each plugin, so no mingw library goes beside them.
mkdir -p "$folder/platforms" "$folder/styles"
cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
"${strip[@]}" "$folder/platforms/qwindows.dll" "$folder/styles/qwindowsvistastyle.dll"

# Qt is under the LGPL-3 (with the GPL-3 it builds on): its texts go with its
# libraries, and so does where they came from and what was changed.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/qt-windows-recipe.sh"
licenses="$folder/licenses"
mkdir -p "$licenses"
cp /usr/share/common-licenses/LGPL-3 "$licenses/Qt-LGPL-3.txt"
cp /usr/share/common-licenses/GPL-3 "$licenses/GPL-3.txt"
qt_source_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
{
  echo "The Qt libraries and plugins in this folder (Qt6Core.dll, Qt6Gui.dll,"
  echo "Qt6Widgets.dll, platforms/qwindows.dll, styles/qwindowsvistastyle.dll) are"
  echo "Qt ${qt_source_version%%+*}, built for 64-bit Windows with mingw-w64 from the Debian"
  echo "source package qt6-base, version $qt_source_version (apt-get source"
  echo "qt6-base=$qt_source_version on Debian 12), under the GNU Lesser General Public"
  echo "License version 3 (Qt-LGPL-3.txt, which builds on GPL-3.txt)."
  echo
  echo "Tarvex, Vesplin and Vesplin Script themselves are under the GNU General"
  echo "Public License, version 3 or later (GPL-3.txt); their source is distributed"
  echo "beside this folder."
  echo
  echo "Changes made to Qt's source:"
  echo " - src/plugins/platforms/windows/qwindowswindow.cpp: the dynamic OpenGL check in"
  echo "   isSoftwareGl() is compiled only when OpenGL is on (it is off here)."
  echo
  echo "Configure options (besides the cross toolchain and the install folder):"
  printf ' %s\n' "${QT_WINDOWS_OPTIONS[@]}"
  echo
  echo "The libraries were stripped with x86_64-w64-mingw32-strip --strip-unneeded."
  echo "To rebuild them, run scripts/build-qt-windows.sh from the source of Tarvex"
  echo "and Vesplin on Debian 12."
} >"$licenses/Qt-SOURCE.txt"
