// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <filesystem>
#include <vector>

#include "about/sys_info.h"
#include "dialogs/dialogs.h"
#include "gametext/byte_file.h"
#include "scriptwindow/script_session.h"
#include "scriptwindow/script_window_commands.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;

namespace scriptwindow {

class EntryUsageModel;
class EntryUsageFilter;
class ProposalModel;
class SavingsChart;

// The window for a whole script: a ROM image and its scripts in, what each
// dictionary entry earns on them, a fit of the free entries run on a worker
// thread, and the proposal applied to the image or saved. Its flows are
// ScriptWindowCommands over a ScriptSession; the window builds the controls,
// turns clicks into those commands and shows the session.
class frmVesplinScript : public QWidget, private ScriptWindowView {
  Q_OBJECT

 public:
  // `openFile` opens the image and every file read or written; `sysInfo`
  // serves the About box; `makeEncoder` compresses the scripts.
  explicit frmVesplinScript(dialogs::Dialogs& dialogs,
                            gametext::ByteFileOpener openFile = gametext::OpenByteFile,
                            about::SysInfoServices sysInfo = about::PlatformSysInfoServices(),
                            QWidget* parent = nullptr,
                            compressor::EncoderFactory makeEncoder = compressor::MakeEncoder);
  ~frmVesplinScript() override;

  // Files given without saying which is which (the command line, a drop):
  // the one of an image's size is the image, .ccs files and folders are
  // CCScript modules, the rest are the scripts.
  void OpenGivenFiles(const std::vector<std::filesystem::path>& files);

  bool IsFitting() const { return session_.IsFitting(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateControls();
  void CreateMenus();

  void Settings_Change();
  void cmdCancel_Click();
  void FitTimer_Tick();
  void cmdAbout_Click();
  // Shows a fit running once a command has `started` one.
  void ShowFitRunning(bool started);

  void ShowAll() override;
  void ShowFit() override;
  void ShowUsage();
  void EnableCommands();
  ScriptSettings SettingsShown() const;

  dialogs::Dialogs& dialogs_;
  about::SysInfoServices sysInfo_;
  ScriptWindowCommands commands_;
  ScriptSession& session_;  // the commands'

  QPushButton* cmdOpenImage = nullptr;
  QPushButton* cmdOpenFiles = nullptr;
  QPushButton* cmdOpenModules = nullptr;
  QLabel* lblFiles = nullptr;
  QCheckBox* chkCodes = nullptr;
  QComboBox* cboEncoding = nullptr;
  QPushButton* cmdAbout = nullptr;
  QLabel* lblFigures = nullptr;
  QLineEdit* txtFilter = nullptr;
  QTableView* grdUsage = nullptr;
  EntryUsageModel* usageModel_ = nullptr;
  EntryUsageFilter* usageFilter_ = nullptr;
  QPlainTextEdit* txtRefused = nullptr;
  QPushButton* cmdFit = nullptr;
  QPushButton* cmdFitAgain = nullptr;
  QPushButton* cmdSearchLonger = nullptr;
  QPushButton* cmdCancel = nullptr;
  QProgressBar* barFit = nullptr;
  QLabel* lblProgress = nullptr;
  QLabel* lblSummary = nullptr;
  QTableView* grdProposal = nullptr;
  ProposalModel* proposalModel_ = nullptr;
  QCheckBox* chkSaveCopy = nullptr;
  QPushButton* cmdApply = nullptr;
  QPushButton* cmdSaveCompressed = nullptr;
  QPushButton* cmdSaveProject = nullptr;
  QPushButton* cmdSaveList = nullptr;
  QPushButton* cmdSaveTable = nullptr;
  SavingsChart* chart_ = nullptr;
  QTimer* fitTimer_ = nullptr;

  QAction* mnuOpenImage = nullptr;
  QAction* mnuOpenFiles = nullptr;
  QAction* mnuOpenModules = nullptr;
  QAction* mnuSaveCompressed = nullptr;
  QAction* mnuSaveProject = nullptr;
  QAction* mnuSaveProposal = nullptr;
  QAction* mnuQuit = nullptr;
  QAction* mnuHelp = nullptr;
  QAction* mnuAbout = nullptr;
};

}  // namespace scriptwindow
