// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIcon>
#include <span>

namespace windowsresources {

// An .ico file of `icon` at each of `sizes`, every picture stored as PNG, as
// Windows reads them since Vista. Sizes above 256 cannot be described in the
// file's directory and are refused.
QByteArray IconFile(const QIcon& icon, std::span<const int> sizes);

}  // namespace windowsresources
