// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/qt_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QString>

#include "dialogs/qt_name_filters.h"
#include "windowkit/native_path.h"
#include "windowkit/utf8_text.h"

namespace dialogs {
namespace {

using windowkit::FromUtf8;
using windowkit::ToUtf8;

// Our texts mark a line break with a carriage return alone; Qt breaks lines
// at a line feed.
QString WithLineFeeds(const std::string& text) {
  QString shown = FromUtf8(text);
  // The pairs go first so that "\r\n" becomes one line break. With the two replacements swapped,
  // it would become "\n\n" and show an empty line.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(u'\r', u'\n');
  return shown;
}

// Picks the window a new dialog is modal over. An open modal dialog comes before the active
// window, so that a dialog opened from another one stacks on top of it. The result is null when
// the application has no active window, and the dialog then has no parent.
QWidget* DialogParent() {
  if (QWidget* modal = QApplication::activeModalWidget()) {
    return modal;
  }
  return QApplication::activeWindow();
}

QMessageBox::Icon QtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kCritical:
      return QMessageBox::Critical;
    case MessageIcon::kInformation:
      return QMessageBox::Information;
    case MessageIcon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

void OpenIn(QFileDialog& dialog, const std::optional<std::filesystem::path>& folder) {
  if (folder) {
    dialog.setDirectory(windowkit::QtPath(*folder));
  }
}

// The files chosen in a file dialog, none on Cancel.
std::vector<std::filesystem::path> AskFiles(const OpenFileRequest& request,
                                            QFileDialog::AcceptMode acceptMode,
                                            QFileDialog::FileMode fileMode) {
  QFileDialog dialog(DialogParent(), FromUtf8(request.title));
  OpenIn(dialog, request.startFolder);
  dialog.setAcceptMode(acceptMode);
  dialog.setFileMode(fileMode);
  dialog.setNameFilters(QtNameFilters(request.filter));
  std::vector<std::filesystem::path> files;
  if (dialog.exec() != QDialog::Accepted) {
    return files;
  }
  for (const QString& chosen : dialog.selectedFiles()) {
    if (!chosen.isEmpty()) {
      files.push_back(windowkit::NativePath(chosen));
    }
  }
  return files;
}

// A folder dialog that, when asked to, also takes the name of a folder not
// made yet. Qt's own, in folder mode, answers a typed name that names
// nothing with "not found", and some desktops' dialogs answer it with the
// folder shown, which would put the files one level too high; so the typed
// name is taken here, before either can happen.
class FolderDialog final : public QFileDialog {
 public:
  FolderDialog(const QString& title, bool takesNewFolder)
      : QFileDialog(DialogParent(), title), takesNewFolder_(takesNewFolder) {}

  // The typed name of a folder that is not there yet, if that was the answer.
  const std::optional<QString>& NewFolder() const { return newFolder_; }

 protected:
  void accept() override {
    newFolder_.reset();
    const auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = nameBox == nullptr ? QString() : nameBox->text();
    if (takesNewFolder_ && !typed.isEmpty()) {
      const QString path = QDir::cleanPath(directory().absoluteFilePath(typed));
      if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        newFolder_ = path;
        QDialog::accept();
        return;
      }
    }
    QFileDialog::accept();
  }

 private:
  bool takesNewFolder_;
  std::optional<QString> newFolder_;
};

QMessageBox::StandardButton QtButton(Answer answer) {
  switch (answer) {
    case Answer::kYes:
      return QMessageBox::Yes;
    case Answer::kNo:
      return QMessageBox::No;
    case Answer::kOk:
      break;
  }
  return QMessageBox::Ok;
}

}  // namespace

Answer QtDialogs::ShowMessage(const Message& message) {
  const bool yesNo = message.buttons == MessageButtons::kYesNo;
  QMessageBox box(QtIcon(message.icon), FromUtf8(message.title), WithLineFeeds(message.text),
                  yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, DialogParent());
  // Qt's default format guesses from the content whether a text is markup, so a quoted "<b>" could
  // vanish into bold type. Plain text shows it literally.
  box.setTextFormat(Qt::PlainText);
  // The default button must be one that the box has. A Yes/No message whose defaultButton was left
  // at kOk therefore gets Yes, and an OK message gets OK whatever it asks for.
  const Answer defaultAnswer =
      yesNo ? (message.defaultButton == Answer::kNo ? Answer::kNo : Answer::kYes) : Answer::kOk;
  box.setDefaultButton(QtButton(defaultAnswer));
  // Escape and the close box answer No, never Yes.
  box.setEscapeButton(yesNo ? QMessageBox::No : QMessageBox::Ok);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::kYes;
    case QMessageBox::No:
      return Answer::kNo;
    default:
      break;
  }
  // Reached for OK and for any result other than Yes or No. A Yes/No box then counts as declined,
  // so a caller never receives kOk from a question.
  return yesNo ? Answer::kNo : Answer::kOk;
}

// Cancel and an accepted empty box both give the empty string, so a caller cannot tell them apart.
std::string QtDialogs::AskText(const std::string& prompt, const std::string& title) {
  QInputDialog input(DialogParent());
  input.setWindowTitle(FromUtf8(title));
  input.setInputMode(QInputDialog::TextInput);
  // The label text is set before the loop below, which finds only labels that already exist.
  input.setLabelText(WithLineFeeds(prompt));
  // The prompt can quote what the user typed earlier.
  for (QLabel* label : input.findChildren<QLabel*>()) {
    label->setTextFormat(Qt::PlainText);
  }
  if (input.exec() != QDialog::Accepted) {
    return {};
  }
  return ToUtf8(input.textValue());
}

std::optional<std::filesystem::path> QtDialogs::AskOpenFile(const OpenFileRequest& request) {
  // A typed name that does not exist is handed on, so the command that opens
  // it reports the failure.
  const std::vector<std::filesystem::path> chosen =
      AskFiles(request, QFileDialog::AcceptOpen, QFileDialog::AnyFile);
  if (chosen.empty()) {
    return std::nullopt;
  }
  return chosen.front();
}

std::vector<std::filesystem::path> QtDialogs::AskOpenFiles(const OpenFileRequest& request) {
  // ExistingFiles allows several names and makes the dialog refuse one that does not exist, unlike
  // the AnyFile mode used for a single file.
  return AskFiles(request, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles);
}

std::optional<std::filesystem::path> QtDialogs::AskSaveFile(const OpenFileRequest& request) {
  // Qt's save dialog asks before it lets an existing file be chosen.
  const std::vector<std::filesystem::path> chosen =
      AskFiles(request, QFileDialog::AcceptSave, QFileDialog::AnyFile);
  if (chosen.empty()) {
    return std::nullopt;
  }
  return chosen.front();
}

std::optional<std::filesystem::path> QtDialogs::AskFolder(const FolderRequest& request) {
  FolderDialog dialog(FromUtf8(request.title), request.mayBeNew);
  OpenIn(dialog, request.startFolder);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (request.mayBeNew) {
    // Qt's own dialog, whose name box is read above and whose "Create New
    // Folder" button is there unless the dialog is read-only.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly, false);
  }
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  if (dialog.NewFolder()) {
    return windowkit::NativePath(*dialog.NewFolder());
  }
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) {
    return std::nullopt;
  }
  return windowkit::NativePath(chosen.front());
}

std::optional<std::string> QtDialogs::ClipboardText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // An image or other data without a text form counts as no text, which differs from an empty
  // string. The clipboard keeps ownership of the data, so nothing is freed here.
  if (data == nullptr || !data->hasText()) {
    return std::nullopt;
  }
  return ToUtf8(data->text());
}

void QtDialogs::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(FromUtf8(text));
}

// Qt keeps override cursors on a stack: true pushes one and false pops one, so calls must come in
// pairs. With nested waits, the wait pointer stays until the outermost one ends.
void QtDialogs::SetWaitPointer(bool waiting) {
  if (waiting) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace dialogs
