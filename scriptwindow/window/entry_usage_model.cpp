// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/window/entry_usage_model.h"

#include "gametext/code_notation.h"
#include "housewords/json_string.h"
#include "windowkit/utf8_text.h"

namespace scriptwindow {

// Feeds a usage table to a view through two layers: a model that keeps each row's display texts
// beside its raw figures, and a proxy that sorts and filters that model. SetRows replaces the rows
// whole. A view then gets words under the display role, while the proxy compares what data() gives
// under kSortRole and filters on the displayed code and text.
void EntryUsageModel::SetRows(const gametext::CompressionTable& table,
                              const std::vector<scriptjobs::EntryUsageRow>& rows) {
  beginResetModel();
  rows_.clear();
  rows_.reserve(rows.size());
  for (const scriptjobs::EntryUsageRow& row : rows) {
    // The index also picks the entry's text, so it must lie within the table.
    rows_.push_back({windowkit::FromUtf8(gametext::DictionaryCodeText(row.index)),
                     windowkit::FromUtf8(housewords::JsonString(table[row.index])), row});
  }
  endResetModel();
}

int EntryUsageModel::rowCount(const QModelIndex& parent) const {
  // In a flat table only the invisible root has rows; a valid parent is a cell, which has none.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int EntryUsageModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant EntryUsageModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) {
    return {};
  }
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  const bool sorting = role == kSortRole;
  if (role == Qt::TextAlignmentRole) {
    return index.column() >= kUses ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
  }
  if (role != Qt::DisplayRole && !sorting) {
    return {};
  }
  switch (index.column()) {
    case kCode:
      // Codes sort in the dictionary's order, which their text also gives.
      return sorting ? QVariant(static_cast<qulonglong>(row.usage.index)) : QVariant(row.code);
    case kText:
      return row.text;
    case kUses:
      // As text, 10 would sort before 9; the number puts 9 first.
      return sorting ? QVariant(static_cast<qulonglong>(row.usage.uses))
                     : QVariant(QString::number(row.usage.uses));
    case kSaved:
      // Signed, unlike the uses, so that a negative figure would sort below zero.
      return sorting ? QVariant(static_cast<qlonglong>(row.usage.saved))
                     : QVariant(QString::number(row.usage.saved));
    default:
      break;
  }
  return {};
}

QVariant EntryUsageModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  switch (section) {
    case kCode:
      return QStringLiteral("Code");
    case kText:
      return QStringLiteral("Text");
    case kUses:
      return QStringLiteral("Uses");
    case kSaved:
      return QStringLiteral("Bytes saved");
    default:
      break;
  }
  return {};
}

EntryUsageFilter::EntryUsageFilter(QObject* parent) : QSortFilterProxyModel(parent) {
  setSortRole(EntryUsageModel::kSortRole);
}

void EntryUsageFilter::SetWanted(const QString& wanted) {
  wanted_ = wanted;
  // Makes the proxy ask filterAcceptsRow again; without it the old choice of rows would stay.
  invalidateFilter();
}

bool EntryUsageFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (wanted_.isEmpty()) {
    return true;
  }
  for (const int column : {EntryUsageModel::kCode, EntryUsageModel::kText}) {
    // data() without a role asks for the display role, so the match is made on the words shown.
    const QString shown = sourceModel()->index(sourceRow, column, sourceParent).data().toString();
    if (shown.contains(wanted_, Qt::CaseInsensitive)) {
      return true;
    }
  }
  return false;
}

}  // namespace scriptwindow
