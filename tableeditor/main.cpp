/*
 * Starts the Qt application, shows the main window and runs the event loop, whose result becomes
 * the exit code. The window borrows the dialogs and system services that main owns.
 */
#include <QApplication>

#include "about/frm_about.h"
#include "about/sys_info.h"
#include "dialogs/qt_dialogs.h"
#include "tableeditor/window/form1.h"
#include "tableeditor/window/vesplin_about.h"
#include "tableeditor/window/vesplin_icon.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vesplin"));
  QApplication::setDesktopFileName(QStringLiteral("io.github.tarvexvesplin.Vesplin"));
  QApplication::setWindowIcon(tableeditor::VesplinIcon());

  // Declared before the window so that they outlive it: locals are destroyed in reverse order, and
  // the callback captures them by reference.
  dialogs::QtDialogs dialogs;
  const about::SysInfoServices sysInfo = about::PlatformSysInfoServices();
  tableeditor::Form1 window(dialogs, [&](QWidget* parent) {
    about::ShowAbout(tableeditor::VesplinAboutInfo(), dialogs, sysInfo, parent);
  });
  window.show();
  return QApplication::exec();
}
