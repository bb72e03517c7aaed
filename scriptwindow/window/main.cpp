// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QStringList>
#include <filesystem>
#include <vector>

#include "dialogs/qt_dialogs.h"
#include "programicons/vesplin_script_icon.h"
#include "scriptwindow/program_title.h"
#include "scriptwindow/window/frm_vesplin_script.h"
#include "windowkit/native_path.h"
#include "windowkit/no_settings_file.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(scriptwindow::kProgramTitle));
  QApplication::setDesktopFileName(QStringLiteral("io.github.tarvexvesplin.VesplinScript"));
  QApplication::setWindowIcon(programicons::VesplinScriptIcon());
  // Nothing is written but the files the user saves, Qt's own dialogs' state
  // included.
  windowkit::KeepNoSettings(QApplication::applicationFilePath());

  dialogs::QtDialogs dialogs;
  scriptwindow::frmVesplinScript window(dialogs);
  window.show();

  // Qt has already taken its own options out of the arguments.
  std::vector<std::filesystem::path> files;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype at = 1; at < arguments.size(); ++at) {
    files.push_back(windowkit::NativePath(arguments[at]));
  }
  if (!files.empty()) {
    window.OpenGivenFiles(files);
  }
  return QApplication::exec();
}
