// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace scriptwindow {

// The help window: the help text as plain text, to read and copy from.
// Shown modally; Close, Enter and Escape close it.
class frmVesplinScriptHelp : public QDialog {
  Q_OBJECT

 public:
  explicit frmVesplinScriptHelp(QWidget* parent = nullptr);

 private:
  QPlainTextEdit* txtHelp;
  QPushButton* cmdClose;
};

// Shows the help window over `parent` and returns when it is closed.
void ShowVesplinScriptHelp(QWidget* parent);

}  // namespace scriptwindow
