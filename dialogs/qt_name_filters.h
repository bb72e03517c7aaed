// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <string_view>

namespace dialogs {

// Qt's form of a filter given as descriptions and patterns separated by
// vertical bars ("Text (*.txt)|*.txt|All files|*.*"): one entry per pair, the
// patterns in parentheses at its end, where Qt takes them from. A description
// that already ends with its patterns in parentheses is kept as it is.
QStringList QtNameFilters(std::string_view filter);

}  // namespace dialogs
