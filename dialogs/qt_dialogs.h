// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/dialogs.h"

namespace dialogs {

// The dialog layer on Qt Widgets. Each dialog is modal over the window that is
// active when it opens, so a message from the About box sits over the About
// box. Texts are shown as plain text: a file name or a ROM title may hold
// markup.
class QtDialogs final : public Dialogs {
 public:
  Answer ShowMessage(const Message& message) override;
  std::string AskText(const std::string& prompt, const std::string& title) override;
  std::optional<std::filesystem::path> AskOpenFile(const OpenFileRequest& request) override;
  std::vector<std::filesystem::path> AskOpenFiles(const OpenFileRequest& request) override;
  std::optional<std::filesystem::path> AskSaveFile(const OpenFileRequest& request) override;
  std::optional<std::filesystem::path> AskFolder(const FolderRequest& request) override;
  std::optional<std::string> ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  void SetWaitPointer(bool waiting) override;
};

}  // namespace dialogs
