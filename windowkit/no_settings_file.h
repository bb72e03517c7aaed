// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace windowkit {

// Has every settings file of the program kept nowhere: Qt's own widgets save
// their state through QSettings (the file dialog its last folder and its view
// into QtProject.conf), and a program that promises to write nothing but the
// files the user saves must not let them. `programFile` is the program's own
// file: the settings' folder is put under it, where no folder can ever be
// made, so that every save fails unseen. Windows keeps the native format in
// the registry, which this does not reach.
void KeepNoSettings(const QString& programFile);

}  // namespace windowkit
