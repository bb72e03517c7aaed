// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/no_settings_file.h"

#include <QSettings>

namespace windowkit {

void KeepNoSettings(const QString& programFile) {
  // Qt's widgets name their format (the file dialog: the native one) rather
  // than take the default, so every file-based format is sent nowhere.
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
      QSettings::setPath(format, scope, programFile);
    }
  }
}

}  // namespace windowkit
