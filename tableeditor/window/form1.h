// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <cstddef>
#include <filesystem>
#include <memory>

#include "about/sys_info.h"
#include "dialogs/dialogs.h"
#include "gametext/byte_file.h"
#include "gametext/compression_table.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tableeditor {

// The editor window: opens a ROM image and keeps it open for reading and
// writing, lists one section of its dictionary, finds an entry by its text and
// writes an edited entry back in place.
class Form1 final : public QWidget {
  Q_OBJECT

 public:
  // Files are opened through `openFile`, so that tests can watch and fail
  // them; `sysInfo` serves the About box.
  Form1(dialogs::Dialogs& dialogs, gametext::ByteFileOpener openFile = gametext::OpenByteFile,
        about::SysInfoServices sysInfo = about::PlatformSysInfoServices(),
        QWidget* parent = nullptr);
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;
  ~Form1() override;

  // Empties the table, then reads it again from the open image. Throws
  // FileError when no image is open or the reading fails.
  void DoComp();
  // Fills the list with the section that `WhichList` names (1, 2 or 3); any
  // other value leaves it empty. No row ends up selected.
  void LoadList(int WhichList);

  bool IsImageOpen() const { return image_ != nullptr; }
  const gametext::CompressionTable& Table() const { return compressionTable_; }
  // The edit box's limit in characters; 0 means none.
  std::size_t EditLimit() const { return editLimit_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();

  void cmdOpen_Click();
  void opt15_Click();
  void opt16_Click();
  void opt17_Click();
  void List_Click();
  void cmdSearch_Click();
  void cmdSave_Click();
  void cmdClose_Click();
  void cmdAbout_Click();
  void cmdQuit_Click();

  // What a section button does, and a search that changes the section.
  void ChooseSection(int WhichList);

  int SelectedWhichList() const;
  int SelectedRow() const;
  void SetEditLimit(std::size_t limit);
  void ClearEditBox();
  // Forgets the image even when closing it fails, then passes the failure on.
  void CloseImage();
  void CloseImageReportingFailure();
  void ShowFailure(const std::string& text, dialogs::MessageIcon icon);

  dialogs::Dialogs& dialogs_;
  gametext::ByteFileOpener openFile_;
  about::SysInfoServices sysInfo_;
  std::unique_ptr<gametext::ByteFile> image_;
  // The name `image_` was opened under; a save checks it still names it.
  std::filesystem::path imagePath_;
  gametext::CompressionTable compressionTable_;
  std::size_t editLimit_ = 0;

  QListWidget* List;
  QLineEdit* txtEdit;
  QLabel* which;
  QPushButton* cmdOpen;
  QPushButton* cmdAbout;
  QPushButton* cmdSave;
  QPushButton* cmdSearch;
  QPushButton* cmdClose;
  QGroupBox* frmOpt;
  QRadioButton* opt15;
  QRadioButton* opt16;
  QRadioButton* opt17;
  QPushButton* cmdQuit;
};

}  // namespace tableeditor
