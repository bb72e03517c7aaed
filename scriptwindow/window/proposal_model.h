// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "scriptwindow/script_session.h"

namespace scriptwindow {

// The fit's proposal: a Keep box, the code, the old text and what it saves
// on the scripts now, the new text and what it would save with the whole
// proposal. Texts are quoted as `tarvex-cli` prints them, so that blanks show.
// A tick goes straight to the session, which decides what Apply may do.
class ProposalModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kKeep, kCode, kOldText, kOldSaves, kNewText, kNewSaves, kColumns };

  ProposalModel(ScriptSession& session, QObject* parent = nullptr);

  // Shows the session's proposal as it is now.
  void Refresh();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 signals:
  void KeepChanged();

 private:
  ScriptSession& session_;
  std::vector<ProposalRow> rows_;
};

}  // namespace scriptwindow
