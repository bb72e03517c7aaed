#!/usr/bin/env bash
# deploy-qt-windows.sh QT_PREFIX FOLDER: copies the Qt libraries and plugins
# that the Windows programs load into FOLDER, beside the programs. The C++
# runtime is linked into every file, so no other library is needed.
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
