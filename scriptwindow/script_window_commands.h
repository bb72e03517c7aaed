// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compressor/dictionary/dictionary.h"
#include "compressor/dictionary/rom_dictionary.h"
#include "compressor/encoding/make_encoder.h"
#include "dialogs/dialogs.h"
#include "gametext/byte_file.h"
#include "gametext/rom_checks.h"
#include "scriptjobs/background_fit.h"
#include "scriptjobs/image_dictionary.h"
#include "scriptwindow/given_files.h"
#include "scriptwindow/script_session.h"

namespace scriptwindow {

// What the window shows again when a command has changed what it shows.
class ScriptWindowView {
 public:
  virtual ~ScriptWindowView() = default;
  // The files, the usage and the fit.
  virtual void ShowAll() = 0;
  // The fit, its proposal and which commands may be used.
  virtual void ShowFit() = 0;
};

// The window's flows without a widget: each command of the script window
// over its ScriptSession, asking and telling the user through the dialog
// layer and the words of script_window_words, and calling `view` where the
// window shows what changed. The window only turns clicks into these calls.
class ScriptWindowCommands {
 public:
  // `openFile` opens the image and every file read or written; `fit` runs on
  // the fit's thread; `makeEncoder` compresses the scripts. `view` must
  // outlive the commands.
  ScriptWindowCommands(
      dialogs::Dialogs& dialogs, ScriptWindowView& view,
      gametext::ByteFileOpener openFile = gametext::OpenByteFile,
      scriptjobs::BackgroundFit::Fit fit = compressor::FitDictionaryUnlessCancelled,
      compressor::EncoderFactory makeEncoder = compressor::MakeEncoder);

  const ScriptSession& Session() const { return session_; }
  ScriptSession& Session() { return session_; }

  // ---- Opening: each asks for what to open, opens it and counts again.
  void OpenImage();
  // Scripts, or CCScript modules chosen among them.
  void OpenScriptsOrModules();
  void OpenModules();
  // Files given without saying which is which (the command line, a drop):
  // the one of an image's size is the image, .ccs files and folders are
  // CCScript modules, the rest are the scripts.
  void OpenGiven(const std::vector<std::filesystem::path>& files);
  void ChangeSettings(const ScriptSettings& settings);
  // Counts the usage again and shows everything.
  void CountAndShow();

  // ---- The fit
  // True when a fit was started; a script without text is said instead.
  bool StartFit(bool again);
  // The same for the longer search from the shown proposal.
  bool StartLongerSearch();
  // Takes the ended fit and shows it, saying a failure.
  void FinishFit();
  // False when no fit was running.
  bool CancelFit();

  // ---- Apply and save
  // Whether Apply saves a copy of the image first; chosen before it.
  void ChooseCopy(bool saveCopy) { saveCopy_ = saveCopy; }
  bool SavesCopy() const { return saveCopy_; }
  void Apply();
  // The scripts compressed, each to a file asked for, or the modules into a
  // folder asked for, with the image's dictionary as it is on disk now.
  void SaveCompressed();
  // A copy of the CoilSnake project open, as `tarvex-cli pack` makes it, into
  // a folder asked for: its modules compressed with the image's dictionary as
  // it is on disk now, with the shown fit's proposal put into it in memory
  // when there is one, and a module more that installs that dictionary.
  void SaveCompressedProject();
  // Whether the modules open are those of a CoilSnake project, which may be
  // saved so.
  bool CanSaveProject() const;
  void SaveProposalAsList();
  void SaveProposalAsTable();
  // A list, or a table when the name asked for is a table file's.
  void SaveProposal();

 private:
  // Reads the image, asking about another title; false when it was refused
  // or failed, which has then been said. With `checkOpenModules`, modules
  // open that name another dictionary refuse it (ModulesReadWith).
  bool ReadImage(const std::filesystem::path& image, bool checkOpenModules);
  // The modules open read through their dictionary line with `dictionary`;
  // nothing after saying which refuse it. No modules open are none.
  std::optional<std::vector<scriptjobs::LoadedCcsModule>> ModulesReadWith(
      const compressor::RomDictionary& dictionary);
  // Starts a fit with `start`, under the wait pointer; false after saying
  // that the text holds nothing to fit.
  bool Started(const std::function<std::optional<scriptjobs::NoTextToFit>()>& start);
  // The image's dictionary read again as it was first accepted; nothing
  // when that fails, which has then been said.
  std::optional<compressor::RomDictionary> ReadImageAgain();
  // The dictionary the saves compress with, or nothing after saying why.
  std::optional<compressor::Dictionary> DictionaryOnDisk();
  std::optional<compressor::RomDictionary> TakeDictionary(
      const std::filesystem::path& image, scriptjobs::ImageDictionaryOutcome outcome);
  bool ReadScripts(const std::vector<std::filesystem::path>& files);
  bool ReadModules(const std::vector<std::filesystem::path>& paths);
  // The modules given, or else the scripts; false when none were opened.
  bool ReadScriptsOrModules(const OpenedFiles& files);
  void SaveScripts(const std::vector<scriptjobs::ScriptText>& scripts);
  void SaveModules(const std::vector<scriptjobs::LoadedCcsModule>& modules);
  void SaveListTo(const std::filesystem::path& target);
  void SaveTableTo(const std::filesystem::path& target);
  void Say(const std::string& text, dialogs::MessageIcon icon);
  // Where a file dialog opens: beside the image or the text open now (the
  // image first, or the text first), else in the user's home.
  std::filesystem::path DialogFolder(bool imageFirst) const;

  dialogs::Dialogs& dialogs_;
  ScriptWindowView& view_;
  gametext::ByteFileOpener openFile_;
  bool saveCopy_ = true;
  // The folder holding the scripts, or the modules' folder, last opened.
  std::optional<std::filesystem::path> textFolder_;
  // The CoilSnake project whose modules are open, if they are a project's.
  std::optional<std::filesystem::path> project_;
  ScriptSession session_;  // last: its fit's thread goes first
};

}  // namespace scriptwindow
