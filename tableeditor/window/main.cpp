// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "dialogs/qt_dialogs.h"
#include "programicons/vesplin_icon.h"
#include "tableeditor/window/form1.h"
#include "tableeditor/window/program_title.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(tableeditor::kProgramTitle));
  QApplication::setDesktopFileName(QStringLiteral("io.github.tarvexvesplin.Vesplin"));
  QApplication::setWindowIcon(programicons::VesplinIcon());

  // The window keeps a reference to the dialogs, so they are declared before it: locals are
  // destroyed in reverse order, and the dialogs outlive every call the window can still make while
  // closing.
  dialogs::QtDialogs dialogs;
  tableeditor::Form1 window(dialogs);
  window.show();
  return QApplication::exec();
}
