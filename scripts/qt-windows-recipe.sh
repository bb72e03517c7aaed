# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/build-qt-windows.sh: how Qt for Windows is configured
# and which changes are made to its source. The build's cache key is the hash
# of this file and the toolchain file, so a changed recipe builds anew while a
# change to how the build is run or reported reuses the cached one.

# Only what the programs load: Core, Gui, Widgets, Test for the window tests,
# the Windows platform plugin and the styles. The C++ runtime goes inside every
# library and plugin, so that nothing of mingw's has to lie beside them.
QT_WINDOWS_OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  "-DCMAKE_SHARED_LINKER_FLAGS=-static"
  "-DCMAKE_MODULE_LINKER_FLAGS=-static"
  "-DCMAKE_EXE_LINKER_FLAGS=-static"
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_opengl=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_imageformatplugin=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF
  -DFEATURE_ico=OFF
  -DFEATURE_direct2d=OFF
  -DFEATURE_directwrite3=OFF
)

# qt_windows_patch SOURCE: the changes made to Debian's qt6-base source.
#
# Without Direct2D, 6.4's Gui leaves out the DirectWrite 3 font database that
# the Windows plugin asks for when DirectWrite 3 is on, so it is turned off
# above too; the plugin then uses its GDI font database.
#
# With OpenGL off, 6.4's Windows plugin still asks the dynamic OpenGL loader
# whether it renders in software; that code must only build with OpenGL.
qt_windows_patch() {
  local window_cpp="$1/src/plugins/platforms/windows/qwindowswindow.cpp"
  sed -i '/^static inline bool isSoftwareGl()/,/^}/ s/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' "$window_cpp"
  if ! grep -q '^#if QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)$' "$window_cpp"; then
    echo "qwindowswindow.cpp: the line to guard was not found" >&2
    return 1
  fi
}
