// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/window/vesplin_script_help.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "scriptwindow/help_text.h"
#include "scriptwindow/program_title.h"

namespace scriptwindow {

frmVesplinScriptHelp::frmVesplinScriptHelp(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVesplinScriptHelp"));
  setWindowTitle(QString::fromUtf8(kProgramTitle) + QStringLiteral(" Help"));

  txtHelp = new QPlainTextEdit(this);
  txtHelp->setObjectName(QStringLiteral("txtHelp"));
  txtHelp->setReadOnly(true);
  txtHelp->setPlainText(QString::fromStdString(VesplinScriptHelpText()));
  txtHelp->setLineWrapMode(QPlainTextEdit::WidgetWidth);

  cmdClose = new QPushButton(QStringLiteral("&Close"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdClose->setDefault(true);
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(txtHelp);
  layout->addLayout(buttons);

  // Wide enough for the steps to read as lines, not as a column.
  const int lineHeight = txtHelp->fontMetrics().lineSpacing();
  resize(txtHelp->fontMetrics().averageCharWidth() * 100, lineHeight * 27);
  cmdClose->setFocus();
}

void ShowVesplinScriptHelp(QWidget* parent) {
  frmVesplinScriptHelp help(parent);
  help.exec();
}

}  // namespace scriptwindow
