// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "about/sys_info.h"
#include "compressor/cli/fit_script.h"
#include "compressor/dictionary/rom_dictionary.h"
#include "compressor/encoding/make_encoder.h"
#include "compressor/fit/dictionary_fit.h"
#include "dialogs/dialogs.h"
#include "gametext/byte_file.h"
#include "scriptwindow/background_fit.h"
#include "scriptwindow/image_dictionary.h"
#include "scriptwindow/script_text.h"
#include "scriptwindow/script_usage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTableWidget;
class QTimer;

namespace scriptwindow {

class EntryUsageModel;
class EntryUsageFilter;
class SavingsChart;

// The window for a whole script: a ROM image and its scripts in, what each
// dictionary entry earns on them, a fit of the free entries run on a worker
// thread, and the proposal applied to the image or saved. It reads and writes
// through the core calls only, and says everything through the dialog layer.
class frmVesplinScript : public QWidget {
  Q_OBJECT

 public:
  // `openFile` opens the image and every file read or written; `sysInfo`
  // serves the About box.
  explicit frmVesplinScript(dialogs::Dialogs& dialogs,
                            gametext::ByteFileOpener openFile = gametext::OpenByteFile,
                            about::SysInfoServices sysInfo = about::PlatformSysInfoServices(),
                            QWidget* parent = nullptr);
  ~frmVesplinScript() override;

  // Files given without saying which is which (the command line, a drop):
  // the one of an image's size is the image, the rest are the scripts.
  void OpenGivenFiles(const std::vector<std::filesystem::path>& files);

  bool IsFitting() const { return run_ != nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The last fit's outcome, for the settings and files it was made with.
  struct ShownFit {
    gametext::CompressionTable seen;  // the image's dictionary the fit started from
    compressor::FitResult result;
    std::vector<tarvexcli::ProposedEntry> proposal;
    std::vector<std::string> summary;
    std::vector<tarvexcli::EntryUsageRow> rowsAfter;
    std::set<std::size_t> kept;
  };

  void CreateControls();

  void cmdOpenImage_Click();
  void cmdOpenScripts_Click();
  void Settings_Change();
  void cmdFit_Click();
  void cmdFitAgain_Click();
  void cmdCancel_Click();
  void FitTimer_Tick();
  void cmdApply_Click();
  void cmdSaveScripts_Click();
  void cmdSaveList_Click();
  void cmdSaveTable_Click();
  void cmdAbout_Click();
  void KeepBoxes_Change();

  // Reads the image, asking about another title; false when it was refused
  // or failed, which has then been said.
  bool OpenImage(const std::filesystem::path& image);
  // Reads the image's dictionary again as it was first accepted; nothing
  // when that fails, which has then been said.
  std::optional<compressor::RomDictionary> ReadImageAgain();
  // The dictionary of a read, or nothing after saying why there is none.
  std::optional<compressor::RomDictionary> TakeDictionary(const std::filesystem::path& image,
                                                          ImageDictionaryOutcome outcome);
  bool OpenScripts(const std::vector<std::filesystem::path>& files);

  void StartFit(const std::set<std::size_t>& kept);
  void FinishFit();
  void ShowUsage();
  void ShowFit();
  void DropFit();
  void EnableCommands();
  std::set<std::size_t> TickedEntries() const;

  compressor::EncoderKind Encoding() const;
  bool ReadsGroups() const;
  std::optional<std::filesystem::path> AskSave(const std::string& title, const std::string& filter);
  void Say(const std::string& text, dialogs::MessageIcon icon);

  dialogs::Dialogs& dialogs_;
  gametext::ByteFileOpener openFile_;
  about::SysInfoServices sysInfo_;

  std::optional<std::filesystem::path> image_;
  bool loadOtherTitle_ = false;  // the user chose to load an image of another title
  std::optional<compressor::RomDictionary> dictionary_;
  std::vector<ScriptText> scripts_;
  ScriptUsage usage_;
  std::optional<ShownFit> fit_;

  std::unique_ptr<BackgroundFit> run_;
  gametext::CompressionTable runSeen_;  // the table the running fit started from
  std::size_t runFreeSlots_ = 0;
  tarvexcli::FitScriptFigures runFigures_;
  std::set<std::size_t> runKept_;

  QPushButton* cmdOpenImage = nullptr;
  QPushButton* cmdOpenScripts = nullptr;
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
  QPushButton* cmdCancel = nullptr;
  QProgressBar* barFit = nullptr;
  QLabel* lblProgress = nullptr;
  QLabel* lblSummary = nullptr;
  QTableWidget* grdProposal = nullptr;
  QCheckBox* chkSaveCopy = nullptr;
  QPushButton* cmdApply = nullptr;
  QPushButton* cmdSaveScripts = nullptr;
  QPushButton* cmdSaveList = nullptr;
  QPushButton* cmdSaveTable = nullptr;
  SavingsChart* chart_ = nullptr;
  QTimer* fitTimer_ = nullptr;
};

}  // namespace scriptwindow
