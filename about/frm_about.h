// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "about/about_info.h"
#include "about/sys_info.h"
#include "dialogs/dialogs.h"

class QLabel;
class QPushButton;

namespace about {

// The About box of both programs. Shown modally; OK, Enter and Escape close
// it, and "System Info..." starts the system-information program.
class frmAbout : public QDialog {
  Q_OBJECT

 public:
  frmAbout(const AboutInfo& info, dialogs::Dialogs& dialogs, SysInfoServices sysInfo,
           QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PlaceOnScreen(const std::optional<QPoint>& clientAreaAt);

  dialogs::Dialogs& dialogs_;
  SysInfoServices sysInfo_;
  QString programTitle_;

  QLabel* picIcon;
  QLabel* lblTitle;
  QLabel* lblVersion;
  QLabel* lblDescription;
  QLabel* lblDisclaimer;
  QPushButton* cmdOK;
  QPushButton* cmdSysInfo;
};

// Shows the About box modally over `parent` and returns when it is closed.
void ShowAbout(const AboutInfo& info, dialogs::Dialogs& dialogs, const SysInfoServices& sysInfo,
               QWidget* parent);

}  // namespace about
