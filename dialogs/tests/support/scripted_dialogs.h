// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dialogs/dialogs.h"

namespace testsupport {

// A Dialogs that answers from a script and records every request, in order.
// A request that the script has no answer for fails the test that made it
// (through `unexpected`, which records it) and gets a harmless answer.
class ScriptedDialogs final : public dialogs::Dialogs {
 public:
  struct TextRequest {
    std::string prompt;
    std::string title;
    friend bool operator==(const TextRequest&, const TextRequest&) = default;
  };
  // The dialogs of several files to open and of a file to save under.
  struct OpenFilesRequest {
    // Wraps the same request that AskOpenFile records directly. Without the wrapper, opening one
    // file, opening several and saving would leave identical entries.
    dialogs::OpenFileRequest request;
    friend bool operator==(const OpenFilesRequest&, const OpenFilesRequest&) = default;
  };
  struct SaveFileRequest {
    dialogs::OpenFileRequest request;
    friend bool operator==(const SaveFileRequest&, const SaveFileRequest&) = default;
  };
  using FolderRequest = dialogs::FolderRequest;
  using Request = std::variant<dialogs::Message, TextRequest, dialogs::OpenFileRequest,
                               OpenFilesRequest, SaveFileRequest, FolderRequest>;

  // Answers, consumed in order by the requests of their kind.
  void AnswerMessage(dialogs::Answer answer) { messageAnswers_.push_back(answer); }
  void AnswerText(std::string text) { textAnswers_.push_back(std::move(text)); }
  // Passing nothing scripts a cancel. That still counts as an answer, unlike leaving the queue
  // empty.
  void AnswerOpenFile(std::optional<std::filesystem::path> file) {
    fileAnswers_.push_back(std::move(file));
  }
  // An empty list scripts a cancel.
  void AnswerOpenFiles(std::vector<std::filesystem::path> files) {
    filesAnswers_.push_back(std::move(files));
  }
  void AnswerSaveFile(std::optional<std::filesystem::path> file) {
    saveAnswers_.push_back(std::move(file));
  }
  void AnswerFolder(std::optional<std::filesystem::path> folder) {
    folderAnswers_.push_back(std::move(folder));
  }
  // Sets what ClipboardText will return, with nothing standing for a clipboard that holds no text.
  // SetClipboardText writes to the same field, so a test can also read back what was copied.
  void SetClipboard(std::optional<std::string> text) { clipboard_ = std::move(text); }

  // Called while a message box is open, before it is answered: lets a test
  // check the state of the window at that moment.
  void OnMessage(std::function<void(const dialogs::Message&)> hook) { hook_ = std::move(hook); }

  dialogs::Answer ShowMessage(const dialogs::Message& message) override {
    // Recorded before the hook runs, so a hook that looks at Requests() already finds this message
    // there.
    requests_.emplace_back(message);
    // The hook runs before the queue is looked at, so it can still add the answer to this very
    // message with AnswerMessage.
    if (hook_) {
      hook_(message);
    }
    // A message without a scripted answer adds nothing to unexpected_. It gets OK, or the
    // message's own default button if it is a question, so tests need to script only the answers
    // that matter to them.
    if (messageAnswers_.empty()) {
      return message.buttons == dialogs::MessageButtons::kOk ? dialogs::Answer::kOk
                                                             : message.defaultButton;
    }
    const dialogs::Answer answer = messageAnswers_.front();
    messageAnswers_.pop_front();
    return answer;
  }

  std::string AskText(const std::string& prompt, const std::string& title) override {
    requests_.emplace_back(TextRequest{prompt, title});
    if (textAnswers_.empty()) {
      unexpected_.push_back("text input \"" + title + "\" without a scripted answer");
      // The same value as a cancelled box, so the caller gives up as it would for a user who
      // cancels.
      return "";
    }
    // The answer is copied out first, because pop_front destroys the element. The other requests
    // take their answers the same way.
    std::string answer = textAnswers_.front();
    textAnswers_.pop_front();
    return answer;
  }

  std::optional<std::filesystem::path> AskOpenFile(
      const dialogs::OpenFileRequest& request) override {
    requests_.emplace_back(request);
    // Tests the queue and not the answer: a scripted cancel is an element that holds nothing, and
    // it is taken from the queue without a complaint.
    if (fileAnswers_.empty()) {
      unexpected_.push_back("open-file dialog \"" + request.title + "\" without a scripted answer");
      return std::nullopt;
    }
    auto answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    return answer;
  }

  std::vector<std::filesystem::path> AskOpenFiles(
      const dialogs::OpenFileRequest& request) override {
    requests_.emplace_back(OpenFilesRequest{request});
    if (filesAnswers_.empty()) {
      unexpected_.push_back("open-files dialog \"" + request.title +
                            "\" without a scripted answer");
      return {};
    }
    auto answer = filesAnswers_.front();
    filesAnswers_.pop_front();
    return answer;
  }

  std::optional<std::filesystem::path> AskSaveFile(
      const dialogs::OpenFileRequest& request) override {
    requests_.emplace_back(SaveFileRequest{request});
    if (saveAnswers_.empty()) {
      unexpected_.push_back("save-file dialog \"" + request.title + "\" without a scripted answer");
      return std::nullopt;
    }
    auto answer = saveAnswers_.front();
    saveAnswers_.pop_front();
    return answer;
  }

  std::optional<std::filesystem::path> AskFolder(const dialogs::FolderRequest& request) override {
    requests_.emplace_back(request);
    if (folderAnswers_.empty()) {
      unexpected_.push_back("folder dialog \"" + request.title + "\" without a scripted answer");
      return std::nullopt;
    }
    auto answer = folderAnswers_.front();
    folderAnswers_.pop_front();
    return answer;
  }

  std::optional<std::string> ClipboardText() override { return clipboard_; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }

  void SetWaitPointer(bool waiting) override {
    // Counts nested waits, in the way Qt stacks its override cursors: after true, true, false the
    // depth is 1 and the pointer is still shown. An unmatched false gives -1, and the next true
    // then only returns to 0, which reads as not shown.
    waitDepth_ += waiting ? 1 : -1;
    // Stays true once set, so a test can check after a command that the pointer was shown even
    // though it has been put back.
    everWaited_ = everWaited_ || waiting;
  }

  const std::vector<Request>& Requests() const { return requests_; }
  // Picks the messages out of the mixed record and copies them in the order they were shown,
  // leaving out the other kinds of request.
  std::vector<dialogs::Message> Messages() const {
    std::vector<dialogs::Message> messages;
    for (const Request& request : requests_) {
      if (const auto* message = std::get_if<dialogs::Message>(&request)) {
        messages.push_back(*message);
      }
    }
    return messages;
  }
  // Forgets only the record. Queued answers, complaints, the hook and the clipboard stay as they
  // are, so a test can clear between two steps without losing its script.
  void ClearRequests() { requests_.clear(); }

  const std::optional<std::string>& Clipboard() const { return clipboard_; }
  bool IsWaitPointerShown() const { return waitDepth_ > 0; }
  bool EverShowedWaitPointer() const { return everWaited_; }
  // Requests that had no scripted answer, and answers never asked for.
  std::vector<std::string> Unexpected() const {
    // Works on a copy, so calling it changes nothing. It belongs at the end of a test, since
    // answers still waiting for their request are listed as unused. A kind gets one entry however
    // many of its answers are left.
    std::vector<std::string> all = unexpected_;
    if (!textAnswers_.empty()) {
      all.push_back("unused text answers");
    }
    if (!fileAnswers_.empty()) {
      all.push_back("unused open-file answers");
    }
    if (!filesAnswers_.empty()) {
      all.push_back("unused open-files answers");
    }
    if (!saveAnswers_.empty()) {
      all.push_back("unused save-file answers");
    }
    if (!folderAnswers_.empty()) {
      all.push_back("unused folder answers");
    }
    if (!messageAnswers_.empty()) {
      all.push_back("unused message answers");
    }
    return all;
  }

 private:
  // With a queue for each kind, only the order within a kind matters. A test may script a file
  // before a message even if the message is shown first.
  std::deque<dialogs::Answer> messageAnswers_;
  std::deque<std::string> textAnswers_;
  // The inner optional is the scripted answer, where nothing means cancel. An empty queue means
  // that no answer was scripted.
  std::deque<std::optional<std::filesystem::path>> fileAnswers_;
  std::deque<std::vector<std::filesystem::path>> filesAnswers_;
  std::deque<std::optional<std::filesystem::path>> saveAnswers_;
  std::deque<std::optional<std::filesystem::path>> folderAnswers_;
  std::optional<std::string> clipboard_;
  std::function<void(const dialogs::Message&)> hook_;
  std::vector<Request> requests_;
  std::vector<std::string> unexpected_;
  int waitDepth_ = 0;
  bool everWaited_ = false;
};

}  // namespace testsupport
