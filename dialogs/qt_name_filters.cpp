// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/qt_name_filters.h"

#include <QString>

#include "windowkit/utf8_text.h"

namespace dialogs {

// Turns a bar-separated filter string into the entries of Qt's name filter list. It reads the
// parts two at a time as description and patterns, joins the patterns with spaces inside
// parentheses, and appends them unless the description already ends with exactly that text.
QStringList QtNameFilters(std::string_view filter) {
  const QStringList parts = windowkit::FromUtf8(filter).split(u'|');
  QStringList filters;
  // A last description without a partner is dropped: "Text|*.txt|Other" has three parts and gives
  // one entry.
  for (qsizetype at = 0; at + 1 < parts.size(); at += 2) {
    const QString description = parts[at].trimmed();
    QStringList patterns = parts[at + 1].split(u';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
    }
    const QString patternList = u'(' + patterns.join(u' ') + u')';
    // The comparison is made after the patterns are joined, so "ROM (*.smc *.sfc)" matches
    // "*.smc;*.sfc", while "Notes (plain)" does not match "*.txt" and gets its patterns added.
    if (description.isEmpty() || description.endsWith(patternList)) {
      filters.append(description.isEmpty() ? patternList : description);
    } else {
      filters.append(description + u' ' + patternList);
    }
  }
  // A lone description without a pattern would filter out every file.
  if (filters.isEmpty()) {
    filters.append(QStringLiteral("All files (*)"));
  }
  return filters;
}

}  // namespace dialogs
