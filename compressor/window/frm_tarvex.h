// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <cstddef>

#include "about/sys_info.h"
#include "compressor/encoding/make_encoder.h"
#include "compressor/window/active_dictionary.h"
#include "dialogs/dialogs.h"
#include "gametext/byte_file.h"
#include "gametext/game_text.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace compressor {

// Tarvex's one window: plain text in, the game's code notation out, with the
// size, ratio and savings, the dictionary commands and the About box.
//
// Enter in a text box runs Compress and Shift+Enter starts a new line; Enter
// on a focused button presses that button; Esc anywhere ends the program.
class frmTarvex : public QWidget {
  Q_OBJECT

 public:
  // `dictionary` is the program's, and outlives the window. `openFile` opens
  // the ROM image of "Get Table"; `makeEncoder` makes the encoder of Compress.
  frmTarvex(dialogs::Dialogs& dialogs, ActiveDictionary& dictionary,
            gametext::ByteFileOpener openFile = gametext::OpenByteFile,
            about::SysInfoServices sysInfo = about::PlatformSysInfoServices(),
            EncoderFactory makeEncoder = MakeEncoder, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();

  void txtUncomp_Change();
  void cmdCompress_Click();
  void cmdPaste_Click();
  void cmdCopy_Click();
  void cmdLoad_Click();
  void cmdClose_Click();
  void cmdAbout_Click();
  void cmdQuit_Click();

  // Empties the output box and puts the figure labels back as at start.
  void ClearResult();
  // Clears the result and selects the refused character in the input.
  void ShowRefusal(const gametext::UnencodableCharacter& refused);

  dialogs::Dialogs& dialogs_;
  ActiveDictionary& dictionary_;
  gametext::ByteFileOpener openFile_;
  about::SysInfoServices sysInfo_;
  EncoderFactory makeEncoder_;
  // The input's size as lblUnBytes shows it.
  std::size_t inputCount_ = 0;

  QLabel* lblTexttComp = nullptr;
  QLabel* lblUnBytes = nullptr;
  QPushButton* cmdPaste = nullptr;
  QPlainTextEdit* txtUncomp = nullptr;
  QLabel* lblComped = nullptr;
  QLabel* lblCompBytes = nullptr;
  QPushButton* cmdCopy = nullptr;
  QPlainTextEdit* txtComped = nullptr;
  QLabel* lblRatio = nullptr;
  QPushButton* cmdClose = nullptr;
  QPushButton* cmdLoad = nullptr;
  QPushButton* cmdCompress = nullptr;
  QLabel* lblSpace = nullptr;
  QPushButton* cmdAbout = nullptr;
  QPushButton* cmdQuit = nullptr;
};

}  // namespace compressor
