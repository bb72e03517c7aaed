#!/usr/bin/env bash
# deploy-qt-windows.sh QT_PREFIX FOLDER: copies the Qt libraries and plugins
# that the Windows programs load into FOLDER, beside the programs.
set -euo pipefail
qt="$1"
folder="$2"
cp "$qt/bin/Qt6Core.dll" "$qt/bin/Qt6Gui.dll" "$qt/bin/Qt6Widgets.dll" "$folder/"
# Only the platform and style plugins: the programs show no images but
# their painted icons.
for kind in platforms styles; do
  mkdir -p "$folder/$kind"
  cp "$qt/plugins/$kind/"*.dll "$folder/$kind/"
done
# The programs and Qt's libraries carry the C++ runtime inside them, but Qt's
# build links its plugins to the runtime's libraries, which go beside them.
for runtime in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  cp "$(x86_64-w64-mingw32-g++-posix -print-file-name="$runtime")" "$folder/"
done
