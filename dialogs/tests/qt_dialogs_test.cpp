// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/qt_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "dialogs/qt_name_filters.h"
#include "gametext/tests/support/temporary_folder.h"
#include "windowkit/tests/support/window_test_support.h"

using dialogs::Answer;
using dialogs::Message;
using dialogs::MessageButtons;
using dialogs::MessageIcon;

// Drives each dialog the way a user would and checks both what it showed and what it answered. A
// dialog call blocks until the dialog closes, so a test first hands WhenOpen a callback, then
// makes the call; the callback notes what it sees in local variables, closes the dialog, and the
// checks follow once the call has returned. Table-driven tests read their rows from the slot of
// the same name ending in _data. The two declarations here let Message and Answer travel through
// those tables, which store values as QVariant.
Q_DECLARE_METATYPE(dialogs::Message)
Q_DECLARE_METATYPE(dialogs::Answer)

namespace {

using testsupport::WhenOpen;

// Types `names` into the file dialog's name box, as a user does. selectFile
// would not do: it leaves the box alone once the box has the focus, which
// the dialog gives it as soon as it is active, so that an accept after that
// finds no name and stays open.
void TypeFileNames(QFileDialog* dialog, const QString& names) {
  // The box is found by the object name Qt gives it in its own widget dialog, so this needs native
  // dialogs to be off. On a null box QVERIFY leaves this helper only; the callback that called it
  // carries on.
  auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(box != nullptr);
  box->setFocus();
  // setText replaces what the box held, so an empty string clears the name.
  box->setText(names);
}

// Values copied out of the message box while it is open. The box is a local of ShowMessage and is
// gone when the answer arrives, so no pointer to it or to its label may be kept. Both formats
// start as AutoText, which differs from the PlainText expected, so a callback that never ran or
// found no label fails the test.
struct SeenMessageBox {
  QString text;
  QString title;
  Qt::TextFormat format = Qt::AutoText;
  // Read from the label inside the box, the widget that draws the text, to show that the format
  // set on the box reached it.
  Qt::TextFormat labelFormat = Qt::AutoText;
  QString labelText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

}  // namespace

// QtTest runs the private slots as tests in the order declared, with initTestCase once before them
// all. A slot added here needs no other registration, but a _data slot must keep the exact name of
// its test.
class QtDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // A native file dialog (the Windows one) cannot be driven from the test;
  // Qt's own shows the same title, filter and answers.
  void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
  void MessageBoxShowsWhatIsAsked_data();
  void MessageBoxShowsWhatIsAsked();
  void AskTextAnswersTypedTextOrEmptyOnCancel();
  void AskOpenFileUsesTitleAndFilterAndTellsCancelApart();
  void OneFilterEntryListsBothImageForms();
  void AskOpenFilesGivesEveryChosenFileOrNone();
  void AskSaveFileAsksBeforeReplacingAndTellsCancelApart();
  void AskFolderGivesTheChosenFolderOrNone();
  void AFolderToSaveInMayBeTypedNewOrMade_data();
  void AFolderToSaveInMayBeTypedNewOrMade();
  void EveryFileDialogOpensWhereItIsAsked();
  void NameFiltersTakeQtForm_data();
  void NameFiltersTakeQtForm();
  void ClipboardGivesTextOnly();
  void WaitPointerShowsAndGoes();

 private:
  // Shared by all the tests. QtDialogs has no data members, so nothing carries over from one test
  // to the next through it; the clipboard and the override cursor belong to the application and do
  // persist.
  dialogs::QtDialogs dialogs_;
};

void QtDialogsTest::MessageBoxShowsWhatIsAsked_data() {
  QTest::addColumn<Message>("message");
  QTest::addColumn<int>("key");  // how the test closes the box
  QTest::addColumn<QString>("shownText");
  QTest::addColumn<int>("icon");
  QTest::addColumn<int>("buttons");
  QTest::addColumn<int>("defaultButton");
  QTest::addColumn<Answer>("answer");

  // Qt's enums go through int columns, so they need no metatype declaration of their own.
  const int ok = QMessageBox::Ok;
  const int yesNo = QMessageBox::Yes | QMessageBox::No;
  // The first three rows give no buttons and expect a box with OK alone. Here the single \r in the
  // text has to come out as \n.
  QTest::newRow("critical OK, carriage returns break lines")
      << Message{"Error #  53\rFile not found", "VED", MessageIcon::kCritical}
      << int{Qt::Key_Return} << "Error #  53\nFile not found" << int{QMessageBox::Critical} << ok
      << ok << Answer::kOk;
  // Each lone \r becomes its own \n, so two of them must not merge into one break. Escape still
  // answers kOk, because OK is also the escape button when it is the only one.
  QTest::newRow("two carriage returns give an empty line")
      << Message{"a\r\rb", "T", MessageIcon::kInformation} << int{Qt::Key_Escape} << "a\n\nb"
      << int{QMessageBox::Information} << ok << ok << Answer::kOk;
  QTest::newRow("markup stays literal")
      << Message{"<b>x</b> & <i>y</i>", "<b>t</b>", MessageIcon::kNone} << int{Qt::Key_Return}
      << "<b>x</b> & <i>y</i>" << int{QMessageBox::NoIcon} << ok << ok << Answer::kOk;
  // Enter presses the default button, so this row and the next differ in their answer only through
  // defaultButton.
  QTest::newRow("Yes/No, Yes default, Enter answers Yes")
      << Message{"Load anyways?", "Tarvex", MessageIcon::kCritical, MessageButtons::kYesNo,
                 Answer::kYes}
      << int{Qt::Key_Return} << "Load anyways?" << int{QMessageBox::Critical} << yesNo
      << int{QMessageBox::Yes} << Answer::kYes;
  QTest::newRow("Yes/No, No default, Enter answers No")
      << Message{"Sure?", "Tarvex", MessageIcon::kCritical, MessageButtons::kYesNo, Answer::kNo}
      << int{Qt::Key_Return} << "Sure?" << int{QMessageBox::Critical} << yesNo
      << int{QMessageBox::No} << Answer::kNo;
  // Yes is the default here and Escape still gives No, which shows that the escape button does not
  // follow the default one.
  QTest::newRow("Yes/No, Escape answers No")
      << Message{"Sure?", "Tarvex", MessageIcon::kCritical, MessageButtons::kYesNo, Answer::kYes}
      << int{Qt::Key_Escape} << "Sure?" << int{QMessageBox::Critical} << yesNo
      << int{QMessageBox::Yes} << Answer::kNo;
}

void QtDialogsTest::MessageBoxShowsWhatIsAsked() {
  QFETCH(Message, message);
  QFETCH(int, key);
  QFETCH(QString, shownText);
  QFETCH(int, icon);
  QFETCH(int, buttons);
  QFETCH(int, defaultButton);
  QFETCH(Answer, answer);

  SeenMessageBox seen;
  // Set up before ShowMessage, which does not return until the key below has closed the box.
  // Capturing seen by reference is sound because the box closes before this function ends.
  WhenOpen<QMessageBox>([&seen, key](QMessageBox* box) {
    seen.text = box->text();
    seen.title = box->windowTitle();
    seen.format = box->textFormat();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    // defaultButton() gives the button widget; standardButton() turns it back into the enum value
    // that the table can hold.
    seen.defaultButton = box->standardButton(box->defaultButton());
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      seen.labelFormat = label->textFormat();
      seen.labelText = label->text();
    }
    // A real key press rather than accept() or reject(), so that the box's own default and escape
    // buttons decide the answer.
    QTest::keyClick(box, static_cast<Qt::Key>(key));
  });
  const Answer given = dialogs_.ShowMessage(message);

  QCOMPARE(seen.text, shownText);
  QCOMPARE(seen.title, QString::fromStdString(message.title));
  QCOMPARE(seen.format, Qt::PlainText);
  QCOMPARE(seen.labelFormat, Qt::PlainText);
  QCOMPARE(seen.labelText, shownText);
  QCOMPARE(int{seen.icon}, icon);
  QCOMPARE(seen.buttons.toInt(), buttons);
  QCOMPARE(int{seen.defaultButton}, defaultButton);
  QCOMPARE(given, answer);
}

void QtDialogsTest::AskTextAnswersTypedTextOrEmptyOnCancel() {
  QString prompt;
  QString title;
  Qt::TextFormat format = Qt::AutoText;
  // The prompt holds both markup and a \r: the markup must stay as typed while the \r becomes a
  // line feed.
  WhenOpen<QInputDialog>([&](QInputDialog* input) {
    prompt = input->labelText();
    title = input->windowTitle();
    if (auto* label = input->findChild<QLabel*>()) {
      format = label->textFormat();
    }
    QTest::keyClicks(input->findChild<QLineEdit*>(), QStringLiteral("Brick Road"));
    input->accept();
  });
  QCOMPARE(dialogs_.AskText("Find <b>what</b>?\rExact text", "Search"), std::string("Brick Road"));
  QCOMPARE(prompt, QStringLiteral("Find <b>what</b>?\nExact text"));
  QCOMPARE(title, QStringLiteral("Search"));
  QCOMPARE(format, Qt::PlainText);

  // Text is typed before the cancel to show that it is dropped. Cancel and an accepted empty box
  // both give an empty string, so a caller of AskText cannot tell them apart.
  WhenOpen<QInputDialog>([](QInputDialog* input) {
    QTest::keyClicks(input->findChild<QLineEdit*>(), QStringLiteral("typed, then cancelled"));
    input->reject();
  });
  QCOMPARE(dialogs_.AskText("Find what?", "Search"), std::string());
}

void QtDialogsTest::AskOpenFileUsesTitleAndFilterAndTellsCancelApart() {
  testsupport::TemporaryFolder folder;
  // Never created: AskOpenFile uses the AnyFile mode, which lets a name through that names
  // nothing.
  const std::filesystem::path missing = folder / "not there.smc";

  QString title;
  QStringList filters;
  WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
    title = dialog->windowTitle();
    filters = dialog->nameFilters();
    TypeFileNames(dialog, QString::fromStdString(missing.string()));
    // The cast only gets past the access check. accept() is virtual, so the dialog's own override
    // still runs.
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides accept()
  });
  const auto chosen =
      dialogs_.AskOpenFile({"Get Compression Table", "SNES SMC Format ROM (*.smc)|*.smc"});
  QCOMPARE(title, QStringLiteral("Get Compression Table"));
  QCOMPARE(filters, QStringList{QStringLiteral("SNES SMC Format ROM (*.smc)")});
  QVERIFY(chosen.has_value());
  // Compared as text, since std::filesystem::canonical and equivalent need a file that is there.
  QCOMPARE(QString::fromStdString(chosen->string()), QString::fromStdString(missing.string()));
  QVERIFY(!std::filesystem::exists(missing));

  WhenOpen<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  QVERIFY(!dialogs_.AskOpenFile({"Get Compression Table", "SNES SMC Format ROM (*.smc)|*.smc"})
               .has_value());
}

void QtDialogsTest::AskOpenFilesGivesEveryChosenFileOrNone() {
  testsupport::TemporaryFolder folder;
  // Both files are written first, because the ExistingFiles mode accepts only names that exist.
  const std::vector<std::filesystem::path> scripts{folder / "one.txt", folder / "two.txt"};
  for (const auto& script : scripts) {
    testsupport::WriteWholeFile(script, {'a'});
  }

  QString title;
  // Mode and accept mode start at values other than those expected, so a callback that never ran
  // cannot pass.
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  QFileDialog::AcceptMode accept = QFileDialog::AcceptSave;
  WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
    title = dialog->windowTitle();
    mode = dialog->fileMode();
    accept = dialog->acceptMode();
    dialog->setDirectory(QString::fromStdString(folder.Path().string()));
    // Qt's name box takes several files as quoted names with a space between them, as in "one.txt"
    // "two.txt".
    TypeFileNames(dialog, QStringLiteral("\"%1\" \"%2\"")
                              .arg(QString::fromStdString(scripts[0].string()),
                                   QString::fromStdString(scripts[1].string())));
    static_cast<QDialog*>(dialog)->accept();
  });
  const auto chosen = dialogs_.AskOpenFiles({"Open Scripts", "Text files (*.txt)|*.txt"});
  QCOMPARE(title, QStringLiteral("Open Scripts"));
  QCOMPARE(mode, QFileDialog::ExistingFiles);
  QCOMPARE(accept, QFileDialog::AcceptOpen);
  // Both sides are made canonical, so a symbolic link on the way to the temporary folder does not
  // make equal files look different. The comparison also fixes the order: files come back as they
  // were typed.
  std::vector<std::filesystem::path> canonical;
  for (const auto& file : chosen) {
    canonical.push_back(std::filesystem::canonical(file));
  }
  std::vector<std::filesystem::path> expected;
  for (const auto& file : scripts) {
    expected.push_back(std::filesystem::canonical(file));
  }
  QVERIFY(canonical == expected);

  WhenOpen<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  QVERIFY(dialogs_.AskOpenFiles({"Open Scripts", "Text files (*.txt)|*.txt"}).empty());
}

void QtDialogsTest::AskSaveFileAsksBeforeReplacingAndTellsCancelApart() {
  testsupport::TemporaryFolder folder;
  // Not there yet, so accepting raises no question about replacing it, which would open a second
  // dialog that nothing here closes.
  const std::filesystem::path target = folder / "new.txt";

  QString title;
  QFileDialog::AcceptMode accept = QFileDialog::AcceptOpen;
  bool asksBeforeReplacing = false;
  WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
    title = dialog->windowTitle();
    accept = dialog->acceptMode();
    // The question itself is not brought up; the test checks that the option which would switch it
    // off is not set.
    asksBeforeReplacing = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    TypeFileNames(dialog, QString::fromStdString(target.string()));
    static_cast<QDialog*>(dialog)->accept();
  });
  const auto chosen = dialogs_.AskSaveFile({"Save Proposal", "Text files (*.txt)|*.txt"});
  QCOMPARE(title, QStringLiteral("Save Proposal"));
  QCOMPARE(accept, QFileDialog::AcceptSave);
  QVERIFY(asksBeforeReplacing);
  QVERIFY(chosen.has_value());
  QCOMPARE(QString::fromStdString(chosen->string()), QString::fromStdString(target.string()));
  // AskSaveFile only names the file; writing it is left to the caller.
  QVERIFY(!std::filesystem::exists(target));

  WhenOpen<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  QVERIFY(!dialogs_.AskSaveFile({"Save Proposal", "Text files (*.txt)|*.txt"}).has_value());
}

void QtDialogsTest::AskFolderGivesTheChosenFolderOrNone() {
  testsupport::TemporaryFolder folder;
  std::filesystem::create_directory(folder / "ccscript");

  QString title;
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  bool foldersOnly = false;
  WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
    title = dialog->windowTitle();
    mode = dialog->fileMode();
    foldersOnly = dialog->testOption(QFileDialog::ShowDirsOnly);
    dialog->setDirectory(QString::fromStdString(folder.Path().string()));
    // The folder exists, so FolderDialog::accept leaves the answer to QFileDialog and it comes
    // back through selectedFiles().
    TypeFileNames(dialog, QString::fromStdString((folder / "ccscript").string()));
    static_cast<QDialog*>(dialog)->accept();
  });
  const auto chosen = dialogs_.AskFolder({"Open CCScript Folder"});
  QCOMPARE(title, QStringLiteral("Open CCScript Folder"));
  QCOMPARE(mode, QFileDialog::Directory);
  QVERIFY(foldersOnly);
  QVERIFY(chosen.has_value());
  // equivalent compares the folders on disk, not their spelling, and can be used because both
  // exist.
  QVERIFY(std::filesystem::equivalent(*chosen, folder / "ccscript"));

  WhenOpen<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  QVERIFY(!dialogs_.AskFolder({"Open CCScript Folder"}).has_value());
}

void QtDialogsTest::AFolderToSaveInMayBeTypedNewOrMade_data() {
  QTest::addColumn<QString>("typed");     // into the name box, then Enter
  QTest::addColumn<QString>("answered");  // under the folder shown
  // A relative name is resolved against the folder shown, so "new folder" is answered as that
  // folder's path plus "/new folder".
  QTest::newRow("the name of a folder not made yet") << "new folder"
                                                     << "new folder";
  // The @ stands for the temporary folder's path, which is not known while the rows are built; the
  // test puts it in.
  QTest::newRow("a new folder typed with its path") << "@/new folder"
                                                    << "new folder";
  // FolderDialog looks only at whether the full path exists, not at its parent, so two missing
  // levels are answered like one.
  QTest::newRow("a new folder in a folder not there either, for the command to refuse")
      << "missing/new"
      << "missing/new";
  QTest::newRow("the name of a folder there") << "out"
                                              << "out";
  // An empty name skips the new-folder branch, and QFileDialog answers with its current folder.
  QTest::newRow("no name: the folder shown") << ""
                                             << "";
}

// A user who types the name of a new folder and presses Enter gets that
// folder, never the one shown around it.
void QtDialogsTest::AFolderToSaveInMayBeTypedNewOrMade() {
  QFETCH(QString, typed);
  QFETCH(QString, answered);
  testsupport::TemporaryFolder folder;
  std::filesystem::create_directory(folder / "out");
  const QString shown = QString::fromStdString(folder.Path().string());
  typed.replace(QStringLiteral("@"), shown);

  bool nativeOff = false;
  bool canMakeFolder = false;
  QString boxShown;
  WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
    nativeOff = dialog->testOption(QFileDialog::DontUseNativeDialog);
    const auto* make = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
    canMakeFolder =
        make != nullptr && make->isEnabled() && !dialog->testOption(QFileDialog::ReadOnly);
    // Must come before Enter is pressed, since accept() resolves a relative name against the
    // dialog's directory at that moment.
    dialog->setDirectory(shown);
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    TypeFileNames(dialog, typed);
    // Qt's folder mode answers a name it cannot find with a message box of
    // its own; it is closed and noted, so that a test of that fails.
    QTimer boxCloser;
    // Such a message box runs its own event loop inside the key press below, so keyClick would not
    // return while it is open. The timer still fires in that inner loop and can close it.
    QObject::connect(&boxCloser, &QTimer::timeout, [&boxShown] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxShown = box->text();
        box->reject();
      }
    });
    boxCloser.start(10);
    QTest::keyClick(nameBox, Qt::Key_Return);
    boxCloser.stop();
    // A dialog that refused the name is still open and would block AskFolder for good. Rejecting
    // it gives no value, which fails the check on chosen below.
    if (dialog->isVisible()) {
      dialog->reject();
    }
  });
  const auto chosen = dialogs_.AskFolder({"Save Compressed Modules", std::nullopt, true});
  QCOMPARE(boxShown, QString());
  QVERIFY(chosen.has_value());
  // The empty case is kept apart because joining a path with an empty name adds a trailing
  // separator.
  const std::filesystem::path expected =
      answered.isEmpty() ? folder.Path() : folder / answered.toStdString();
  QCOMPARE(QDir::cleanPath(QString::fromStdString(chosen->string())),
           QDir::cleanPath(QString::fromStdString(expected.string())));
  QVERIFY(nativeOff);
  QVERIFY(canMakeFolder);
  // A new folder is only named in the answer; making it is up to the caller.
  QVERIFY(!std::filesystem::exists(folder / "new folder"));
}

void QtDialogsTest::EveryFileDialogOpensWhereItIsAsked() {
  testsupport::TemporaryFolder folder;
  const std::filesystem::path start = folder / "beside the image";
  std::filesystem::create_directory(start);
  const QString expected = QDir(QString::fromStdString(start.string())).canonicalPath();
  std::vector<QString> opened;
  // Arms a callback for the next dialog only, so it is called again before each request.
  const auto note = [&] {
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
      opened.push_back(dialog->directory().canonicalPath());
      dialog->reject();
    });
  };
  note();
  dialogs_.AskOpenFile({"Open ROM Image", "SMC ROM (*.smc)|*.smc", start});
  note();
  dialogs_.AskOpenFiles({"Open Scripts", "Text (*.txt)|*.txt", start});
  note();
  dialogs_.AskSaveFile({"Save Proposal", "Text (*.txt)|*.txt", start});
  note();
  dialogs_.AskFolder({"Open CCScript Folder", start});
  // Four dialogs, four entries: one that opened elsewhere gives a wrong entry, and one that never
  // opened leaves the list short.
  QCOMPARE(opened, (std::vector<QString>(4, expected)));
}

void QtDialogsTest::OneFilterEntryListsBothImageForms() {
  testsupport::TemporaryFolder folder;
  // UPPER.SFC shows that patterns ignore case, and game.smc.bak that a pattern must match the
  // whole name and not just a part of it.
  for (const char* name : {"game.smc", "game.sfc", "UPPER.SFC", "notes.txt", "game.smc.bak"}) {
    testsupport::WriteWholeFile(folder / name, {0x00});
  }
  const QString folderPath = QString::fromStdString(folder.Path().string());

  QStringList filters;
  QStringList shown;
  WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
    filters = dialog->nameFilters();
    dialog->setDirectory(folderPath);
    auto* model = dialog->findChild<QFileSystemModel*>();
    if (model == nullptr) {
      dialog->reject();
      return;
    }
    // Reads the rows afresh on each call, because the model loads a folder in the background and
    // may have none at first. Three is the number of files that should pass the filter.
    const auto listed = [&] {
      shown.clear();
      const QModelIndex root = model->index(folderPath);
      for (int row = 0; row < model->rowCount(root); ++row) {
        shown.append(model->index(row, 0, root).data().toString());
      }
      return shown.size() >= 3;
    };
    // The result is dropped on purpose: on a timeout the list of names compared at the end fails
    // and shows what was there.
    static_cast<void>(QTest::qWaitFor(listed, 5000));
    // Let a late file that the filter should hide show up before looking.
    QTest::qWait(100);
    listed();
    dialog->reject();
  });
  QVERIFY(!dialogs_.AskOpenFile({"Open Earthbound ROM", "SMC/SFC ROM (*.smc *.sfc)|*.smc;*.sfc"})
               .has_value());

  QCOMPARE(filters, QStringList{QStringLiteral("SMC/SFC ROM (*.smc *.sfc)")});
  // The model's order is not relied on. This sort is case-sensitive, which puts UPPER.SFC before
  // the lower-case names.
  shown.sort();
  QCOMPARE(shown, (QStringList{"UPPER.SFC", "game.sfc", "game.smc"}));
}

void QtDialogsTest::NameFiltersTakeQtForm_data() {
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("patterns already in the description")
      << "SNES SMC Format ROM (*.smc)|*.smc" << QStringList{"SNES SMC Format ROM (*.smc)"};
  // Patterns are separated by semicolons in the request and by spaces in Qt's form.
  QTest::newRow("patterns added") << "ROM images|*.smc;*.sfc"
                                  << QStringList{"ROM images (*.smc *.sfc)"};
  QTest::newRow("two pairs") << "Text (*.txt)|*.txt|All files|*.*"
                             << QStringList{"Text (*.txt)", "All files (*.*)"};
  // Parentheses at the end count only if they hold the patterns; "(plain)" does not, so "(*.txt)"
  // is added after it.
  QTest::newRow("other parentheses at the end")
      << "Notes (plain)|*.txt" << QStringList{"Notes (plain) (*.txt)"};
  QTest::newRow("no description") << "|*.smc" << QStringList{"(*.smc)"};
  // Without a bar there is no pattern to pair with the text, so the result falls back to one entry
  // that shows every file.
  QTest::newRow("no pattern") << "ROM images" << QStringList{"All files (*)"};
}

void QtDialogsTest::NameFiltersTakeQtForm() {
  QFETCH(QString, filter);
  QFETCH(QStringList, expected);
  // QtNameFilters takes a string_view. The temporary std::string lives until the end of the full
  // expression, and the result is a list of QStrings, so nothing refers to it afterwards.
  QCOMPARE(dialogs::QtNameFilters(filter.toStdString()), expected);
}

void QtDialogsTest::ClipboardGivesTextOnly() {
  dialogs_.SetClipboardText("[15 01]<b>");
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("[15 01]<b>"));
  QCOMPARE(dialogs_.ClipboardText(), std::optional<std::string>("[15 01]<b>"));

  // Has no parent and is not deleted here, because setMimeData hands it over to the clipboard.
  auto* picture = new QMimeData;
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  picture->setImageData(image);
  QGuiApplication::clipboard()->setMimeData(picture);
  // A picture alone gives no value, which is distinct from a clipboard holding an empty text.
  QCOMPARE(dialogs_.ClipboardText(), std::optional<std::string>());
}

void QtDialogsTest::WaitPointerShowsAndGoes() {
  // Qt keeps override cursors on a stack, so this first makes sure that none is left over;
  // otherwise the last check could not hold.
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  {
    // The inner block ends the guard's life, and the pointer must be back to normal right after
    // it.
    dialogs::WaitPointer wait(dialogs_);
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// Makes the main function that creates the QApplication and runs the slots. The moc output is
// included after it because a Q_OBJECT class declared in a .cpp file needs its generated code in
// the same file.
QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"
