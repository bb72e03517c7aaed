// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/native_path.h"

#include <QDir>
#include <QFile>

namespace windowkit {

std::filesystem::path NativePath(const QString& name) {
#ifdef _WIN32
  // Passed as wide characters, since a narrow string would be read in the system's code page,
  // which cannot hold every name.
  return std::filesystem::path(QDir::toNativeSeparators(name).toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(name).toStdString());
#endif
}

QString QtPath(const std::filesystem::path& path) {
#ifdef _WIN32
  return QString::fromStdWString(path.wstring());
#else
  // Reverses the encodeName() step of NativePath().
  return QFile::decodeName(QByteArray::fromStdString(path.string()));
#endif
}

}  // namespace windowkit
