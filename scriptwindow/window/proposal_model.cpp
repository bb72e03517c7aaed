// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/window/proposal_model.h"

#include "gametext/code_notation.h"
#include "housewords/json_string.h"
#include "windowkit/utf8_text.h"

namespace scriptwindow {

// Presents the fit's proposal as a table of rows copied from the session, so painting never has to
// ask the session. Refresh is what fills rows_, so a new model is empty until it is called, and it
// must be called again whenever the session's proposal changes. Ticks travel the other way:
// setData hands them to the session and copies back what the session then holds. The session is
// kept by reference and has to outlive the model.
ProposalModel::ProposalModel(ScriptSession& session, QObject* parent)
    : QAbstractTableModel(parent), session_(session) {}

// The reset tells views that rows and their number may both change. Indexes and selections from
// before it are no longer valid, so callers must fetch new ones.
void ProposalModel::Refresh() {
  beginResetModel();
  rows_ = session_.Proposal();
  endResetModel();
}

int ProposalModel::rowCount(const QModelIndex& parent) const {
  // Qt asks for the children of a cell as well; a flat table has none, and any other answer would
  // make it look like a tree.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ProposalModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant ProposalModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) {
    return {};
  }
  const ProposalRow& row = rows_[static_cast<std::size_t>(index.row())];
  if (role == Qt::CheckStateRole && index.column() == kKeep) {
    return row.keep ? Qt::Checked : Qt::Unchecked;
  }
  // Only the two columns of numbers are set to the right, so their digits line up; an empty
  // variant leaves the others to the view's default.
  if (role == Qt::TextAlignmentRole) {
    return index.column() == kOldSaves || index.column() == kNewSaves
               ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
               : QVariant();
  }
  if (role != Qt::DisplayRole) {
    return {};
  }
  switch (index.column()) {
    case kCode:
      return windowkit::FromUtf8(gametext::DictionaryCodeText(row.index));
    case kOldText:
      return windowkit::FromUtf8(housewords::JsonString(row.oldText));
    case kOldSaves:
      return QString::number(row.oldSaves);
    case kNewText:
      return windowkit::FromUtf8(housewords::JsonString(row.newText));
    case kNewSaves:
      return QString::number(row.newSaves);
    default:
      break;
  }
  return {};
}

bool ProposalModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != kKeep || role != Qt::CheckStateRole ||
      index.row() >= static_cast<int>(rows_.size())) {
    return false;
  }
  ProposalRow& row = rows_[static_cast<std::size_t>(index.row())];
  const bool keep = value.value<Qt::CheckState>() == Qt::Checked;
  session_.Keep(row.index, keep);
  // The box shows what the session now holds, not what was clicked. If the session did not take
  // the tick, the row would show that at once.
  row.keep = session_.Ticked().contains(row.index);
  emit dataChanged(index, index, {Qt::CheckStateRole});
  // Sent after the session and the row agree, so a listener that asks either of them sees the new
  // state.
  emit KeepChanged();
  return true;
}

Qt::ItemFlags ProposalModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Without this flag the view shows the box but does not let the user change it. The other
  // columns can only be selected.
  if (index.column() == kKeep) {
    flags |= Qt::ItemIsUserCheckable;
  }
  return flags;
}

QVariant ProposalModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::ToolTipRole) {
    switch (section) {
      case kKeep:
        return QStringLiteral("Tick to keep the old text in the next fit");
      case kOldSaves:
        return QStringLiteral(
            "Bytes the old text saves on the scripts with the image's "
            "dictionary");
      case kNewSaves:
        return QStringLiteral(
            "Bytes the new text would save on the scripts with the whole "
            "proposal in place");
      default:
        return {};
    }
  }
  if (role != Qt::DisplayRole) {
    return {};
  }
  switch (section) {
    case kKeep:
      return QStringLiteral("Keep");
    case kCode:
      return QStringLiteral("Code");
    case kOldText:
      return QStringLiteral("Old text");
    case kOldSaves:
      return QStringLiteral("Saves now");
    case kNewText:
      return QStringLiteral("New text");
    case kNewSaves:
      return QStringLiteral("Would save");
    default:
      break;
  }
  return {};
}

}  // namespace scriptwindow
