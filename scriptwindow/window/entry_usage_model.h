// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <vector>

#include "gametext/compression_table.h"
#include "scriptjobs/usage_tally.h"

namespace scriptwindow {

// The 767 entries with what each earns on the script: code, text (quoted as
// `tarvex-cli usage` prints it, so that blanks show), uses and bytes saved.
// The numbers sort as numbers through kSortRole.
class EntryUsageModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kCode, kText, kUses, kSaved, kColumns };
  static constexpr int kSortRole = Qt::UserRole;

  using QAbstractTableModel::QAbstractTableModel;

  void SetRows(const gametext::CompressionTable& table,
               const std::vector<scriptjobs::EntryUsageRow>& rows);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  struct Row {
    QString code;
    QString text;
    scriptjobs::EntryUsageRow usage;
  };
  std::vector<Row> rows_;
};

// Sorts every column and keeps the rows whose code or text holds the filter.
class EntryUsageFilter : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit EntryUsageFilter(QObject* parent = nullptr);

  // Keeps the rows whose code or text holds `wanted`, whatever its case.
  void SetWanted(const QString& wanted);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  QString wanted_;
};

}  // namespace scriptwindow
