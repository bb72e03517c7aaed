// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "compressor/window/active_dictionary.h"
#include "compressor/window/frm_tarvex.h"
#include "compressor/window/program_title.h"
#include "dialogs/qt_dialogs.h"
#include "programicons/tarvex_icon.h"

// Starts the application, gives it its name and icon, and runs the event loop until the program
// quits.
int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(compressor::kProgramTitle));
  QApplication::setDesktopFileName(QStringLiteral("io.github.tarvexvesplin.Tarvex"));
  QApplication::setWindowIcon(programicons::TarvexIcon());

  // The window holds references to both of these, so they are declared first and destroyed after
  // it.
  dialogs::QtDialogs dialogs;
  compressor::ActiveDictionary dictionary;
  compressor::frmTarvex window(dialogs, dictionary);
  window.show();
  return QApplication::exec();
}
