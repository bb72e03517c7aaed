// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <filesystem>

namespace windowkit {

// A file name from Qt (a dialog, a drop, the command line) as the core takes
// it: on Windows with the system's own separators, since Qt names files with
// forward slashes everywhere and the messages that show the name should not;
// elsewhere in the encoding of the file system.
std::filesystem::path NativePath(const QString& name);

// The way back: a file name of the core as Qt takes it.
QString QtPath(const std::filesystem::path& path);

}  // namespace windowkit
