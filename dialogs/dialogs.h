// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dialogs {

enum class MessageIcon { kNone, kCritical, kInformation };
enum class MessageButtons { kOk, kYesNo };
enum class Answer { kOk, kYes, kNo };

// A modal message box. Texts are UTF-8 and shown as plain text, never as
// markup; a carriage return alone ("\r") in `text` is a line break.
struct Message {
  std::string text;
  std::string title;
  MessageIcon icon = MessageIcon::kNone;
  MessageButtons buttons = MessageButtons::kOk;
  Answer defaultButton = Answer::kOk;

  friend bool operator==(const Message&, const Message&) = default;
};

// Sentences that each stand on a line of their own in a message's text.
inline std::string MessageLines(const std::vector<std::string>& sentences) {
  std::string text;
  for (std::size_t at = 0; at < sentences.size(); ++at) {
    text += (at == 0 ? "" : "\r") + sentences[at];
  }
  return text;
}

// The open-file dialog. `filter` is a description and its patterns separated
// by a vertical bar, the patterns by semicolons:
// "SMC/SFC ROM (*.smc *.sfc)|*.smc;*.sfc".
struct OpenFileRequest {
  std::string title;
  std::string filter;
  // Where the dialog opens; nothing leaves it to the toolkit (the working
  // folder), as the original windows have it.
  std::optional<std::filesystem::path> startFolder = std::nullopt;

  friend bool operator==(const OpenFileRequest&, const OpenFileRequest&) = default;
};

// The dialog that chooses a folder.
struct FolderRequest {
  std::string title;
  std::optional<std::filesystem::path> startFolder = std::nullopt;
  // A folder to save in: the dialog can make a folder, and a name typed that
  // names nothing yet is the answer as it stands (its folder need not exist
  // either), for the command to make or refuse.
  bool mayBeNew = false;

  friend bool operator==(const FolderRequest&, const FolderRequest&) = default;
};

// Everything a window asks of the user or of the desktop goes through here, so
// that tests can answer it and check exactly what was shown.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual Answer ShowMessage(const Message& message) = 0;

  // A modal text-input box; the empty text on Cancel.
  virtual std::string AskText(const std::string& prompt, const std::string& title) = 0;

  // The chosen file, or nothing when the user cancels.
  virtual std::optional<std::filesystem::path> AskOpenFile(const OpenFileRequest& request) = 0;

  // The chosen files, each of which exists, in the order the dialog gives
  // them; none when the user cancels.
  virtual std::vector<std::filesystem::path> AskOpenFiles(const OpenFileRequest& request) = 0;

  // The name to save under, or nothing when the user cancels. The dialog
  // itself asks before an existing file is replaced.
  virtual std::optional<std::filesystem::path> AskSaveFile(const OpenFileRequest& request) = 0;

  // The chosen folder, or nothing when the user cancels. It exists, unless
  // the request says it may be new.
  virtual std::optional<std::filesystem::path> AskFolder(const FolderRequest& request) = 0;

  // The clipboard's text, or nothing when it holds no text.
  virtual std::optional<std::string> ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;

  // Shows the wait pointer over the application, or the normal one again.
  virtual void SetWaitPointer(bool waiting) = 0;
};

// Shows the wait pointer for as long as it lives, so that every way out of a
// command, an exception included, gives the normal pointer back.
class WaitPointer {
 public:
  explicit WaitPointer(Dialogs& dialogs) : dialogs_(dialogs) { dialogs_.SetWaitPointer(true); }
  WaitPointer(const WaitPointer&) = delete;
  WaitPointer& operator=(const WaitPointer&) = delete;
  ~WaitPointer() { dialogs_.SetWaitPointer(false); }

 private:
  Dialogs& dialogs_;
};

}  // namespace dialogs
