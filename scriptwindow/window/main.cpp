// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QWidget>

#include "scriptwindow/window/vesplin_script_icon.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vesplin Script"));
  QApplication::setDesktopFileName(QStringLiteral("io.github.tarvexvesplin.VesplinScript"));
  QApplication::setWindowIcon(scriptwindow::VesplinScriptIcon());

  QWidget window;
  window.setWindowTitle(QStringLiteral("Vesplin Script"));
  window.show();
  return QApplication::exec();
}
