// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the window programs' icons into Tarvex.ico, Vesplin.ico and
// VesplinScript.ico in the folder given, for the Windows resources of the
// cross build.
#include <QFile>
#include <QGuiApplication>
#include <array>
#include <cstdio>

#include "programicons/tarvex_icon.h"
#include "programicons/vesplin_icon.h"
#include "programicons/vesplin_script_icon.h"
#include "windowsresources/icon_file.h"

namespace {

// The sizes the icons are painted at; Windows scales between them.
constexpr std::array kSizes = {16, 24, 32, 48, 64};

bool Write(const QString& path, const QIcon& icon) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(windowsresources::IconFile(icon, kSizes)) >= 0 && file.flush();
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fputs("usage: write_program_icons FOLDER\n", stderr);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!Write(folder + "/Tarvex.ico", programicons::TarvexIcon()) ||
      !Write(folder + "/Vesplin.ico", programicons::VesplinIcon()) ||
      !Write(folder + "/VesplinScript.ico", programicons::VesplinScriptIcon())) {
    std::fputs("write_program_icons: cannot write the icons\n", stderr);
    return 1;
  }
  return 0;
}
