// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/window/form1.h"

// Windows has no effective user to change: the tests run as an ordinary one.
#ifndef _WIN32
#include <unistd.h>
#endif

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "about/frm_about.h"
#include "about/tests/support/no_sys_info.h"
#include "dialogs/tests/support/scripted_dialogs.h"
#include "gametext/file_error.h"
#include "gametext/hex_text.h"
#include "gametext/rom_layout.h"
#include "gametext/tests/support/folder_error.h"
#include "gametext/tests/support/recording_opener.h"
#include "gametext/tests/support/same_bytes.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "windowkit/tests/support/window_test_support.h"

using tableeditor::Form1;

namespace {

using dialogs::Message;
using dialogs::MessageButtons;
using dialogs::MessageIcon;
using testsupport::FileCall;
using testsupport::ReadWholeFile;
using testsupport::SmcImageBuilder;
using Bytes = std::vector<std::uint8_t>;

// Compared letter by letter with the recorded request, so a changed title or filter in the window
// has to be changed here too. The filter holds a label, a bar, and then the patterns separated by
// semicolons.
constexpr char kOpenTitle[] = "Open Earthbound ROM";
constexpr char kOpenFilter[] = "SMC/SFC ROM (*.smc *.sfc)|*.smc;*.sfc";

// The images most tests open: a few entries that the tests look for. Entry 0
// holds one character, so that the test byte behind it stays 0 and a save may
// write.
SmcImageBuilder FirstImage() {
  // Entries 40 and 600 are equal so that a search has to choose between them, 41 ends in a blank,
  // 2 is empty, and 254 to 256 lie on both sides of the border between the first two sections.
  // Entries not named here read as "e" and their index: the tests expect "e4" for index 4 and
  // "e528" for index 528.
  return SmcImageBuilder()
      .EntryText(0, "Z")
      .EntryText(1, "the ")
      .Entry(2, {})
      .EntryText(40, "twice")
      .EntryText(41, "end ")
      .EntryText(254, "next to last")
      .EntryText(255, "last of 15")
      .EntryText(256, "first of 16")
      .EntryText(600, "twice")
      .EntryText(767, "Last");
}

// Differs from the first image in the entries both tests and lists look at first: index 1 is
// "second 1", eight characters, where the first image has "the ", four. The stale-list test relies
// on that difference in length. Index 0 is left as the builder makes it, since no section lists
// it.
SmcImageBuilder SecondImage() {
  SmcImageBuilder builder;
  for (std::size_t index = 1; index < gametext::kCompressionTableSize; ++index) {
    builder.EntryText(index, "second " + std::to_string(index));
  }
  return builder;
}

std::string Text(const QString& text) {
  return text.toStdString();
}

// One editor window as the user sees it, with the dialog layer answering from
// a script and every file it opens recorded.
class Editor {
 public:
  Editor() {
    // The window gets the scripted dialogs by reference and the recording opener in place of the
    // real one, so questions, messages and file calls can be checked afterwards.
    window_ = std::make_unique<Form1>(dialogs, opener_.Opener(), testsupport::NoSysInfo());
    window_->show();
    // A window that is not exposed in time gives only a warning here, because a constructor cannot
    // fail a test; the checks that follow then show whether it mattered.
    if (!QTest::qWaitForWindowExposed(window_.get())) {
      qWarning("the editor window was never shown");
    }
  }

  Form1& Window() { return *window_; }
  testsupport::FileJournal& Journal() { return opener_.Journal(); }

  template <typename T>
  T* Child(const char* name) {
    return testsupport::Control<T>(*window_, name);
  }
  QListWidget* List() { return Child<QListWidget>("List"); }
  QLineEdit* Edit() { return Child<QLineEdit>("txtEdit"); }
  QLabel* Which() { return Child<QLabel>("which"); }

  // Sends a real mouse click to the middle of the control instead of calling a slot, so the
  // connection between the control and the window's handler is tested as well.
  void Click(const char* name) {
    QWidget* control = Child<QWidget>(name);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
  }
  // The row must be scrolled into view first: its rectangle is measured in viewport coordinates,
  // and for row 254 of an unscrolled list it would lie far below the visible part. The click goes
  // to the viewport because that is the widget which receives an item view's mouse events.
  void ClickRow(int row) {
    QListWidgetItem* item = List()->item(row);
    List()->scrollToItem(item);
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      List()->visualItemRect(item).center());
  }
  // Asks for the selection and not for the current row, since a list can have a current row that
  // is not selected. Gives -1 when nothing is selected.
  int SelectedRow() {
    const auto selected = List()->selectedItems();
    return selected.isEmpty() ? -1 : List()->row(selected.front());
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int row = 0; row < List()->count(); ++row) {
      rows.push_back(Text(List()->item(row)->text()));
    }
    return rows;
  }

  // The default name suits tests with one image; a test that needs two files at once passes
  // another name for the second. Returns the path, ready to be handed to `Open`.
  std::filesystem::path Write(const SmcImageBuilder& builder, const char* name = "game.smc") {
    return builder.WriteTo(folder / name);
  }
  // The answer has to be in the script before the click, because the click handler asks for the
  // file and goes on with the answer before the click returns.
  void Open(const std::filesystem::path& file) {
    dialogs.AnswerOpenFile(file);
    Click("cmdOpen");
  }
  // Selects a row of a section and types over the edit box.
  void Edit(const char* section, int row, const QString& text) {
    // The order matters: a section button fills the list anew and drops the selection, so the row
    // is clicked after it. Selecting the row sets the length limit, which then cuts what is typed:
    // over "the " no more than four characters are taken. An empty `text` leaves the box empty,
    // because Backspace has already removed the old text.
    Click(section);
    ClickRow(row);
    Edit()->selectAll();
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    QTest::keyClicks(Edit(), text);
  }

  // Members are destroyed in reverse order, and this order depends on it: the window goes first
  // and closes its image while the opener's journal and the dialogs still exist, and the folder
  // with the image files goes last.
  testsupport::TemporaryFolder folder;
  testsupport::ScriptedDialogs dialogs;

 private:
  testsupport::RecordingOpener opener_;
  std::unique_ptr<Form1> window_;
};

// Gives the rows the list should show for a section: first 1 and count 255 for section 15, 256 and
// 256 for 16, 512 and 256 for 17. The range must stay inside the table's 768 entries, as the index
// is not checked.
std::vector<std::string> SectionRows(const gametext::CompressionTable& table, std::size_t first,
                                     std::size_t count) {
  std::vector<std::string> rows;
  for (std::size_t index = first; index < first + count; ++index) {
    rows.push_back(table[index]);
  }
  return rows;
}

// Whether `table` is what a reading of `complete` leaves when it stops
// somewhere: the entries before that point, part of the one under way, and
// nothing after.
bool IsReadUpToAPoint(const gametext::CompressionTable& table,
                      const gametext::CompressionTable& complete) {
  // Skips the entries that agree. With a complete table of "e1", "e2", "e3", the table "e1", "e",
  // "" stops at index 1, where "e" begins "e2" and the rest is empty, so it passes; "e1", "", "e3"
  // fails, because something follows the gap.
  std::size_t index = 0;
  while (index < table.size() && table[index] == complete[index]) {
    ++index;
  }
  // A table that agrees to the end counts as read up to a point too, and returning here keeps the
  // accesses below inside the table.
  if (index == table.size()) {
    return true;
  }
  if (!complete[index].starts_with(table[index])) {
    return false;
  }
  // The entry under way has just been checked as a beginning, so the check for emptiness starts
  // one past it. When that entry is the last one, the range is empty and the result is true.
  return std::all_of(table.begin() + static_cast<std::ptrdiff_t>(index) + 1, table.end(),
                     [](const std::string& entry) { return entry.empty(); });
}

// The tests use this for the search's answer, which is information and not a failure: it carries
// the information icon and the search's own title.
Message Info(const std::string& text, const std::string& title) {
  return {text, title, MessageIcon::kInformation, MessageButtons::kOk};
}

// A save that wrote nothing, told as the editor's failures are.
Message Refusal(const std::string& text) {
  // The icon tells the two kinds of failure apart: a save reports with the critical icon, while
  // the tests of a failed Open expect the same title with no icon.
  return {text, "Vesplin", MessageIcon::kCritical, MessageButtons::kOk};
}

// What the About box showed while it was open.
struct SeenAbout {
  // The fields are filled by position in `ClickAbout`, so their order must match the list of
  // values there.
  QString caption;
  QString title;
  QString version;
  QString description;
  QString disclaimer;
  QRect place;
  // Starts as false, and the parent as null, so that a box which never opened fails the checks of
  // the About test and is not taken for a correct one.
  bool modal = false;
  QWidget* parent = nullptr;
};

// Clicks About and closes the box with OK once it is open.
SeenAbout ClickAbout(Editor& editor) {
  SeenAbout seen;
  // The action is set up before the click, because the box is modal and the click does not come
  // back until the box is closed. `seen` can be captured by reference since the action runs within
  // that click.
  testsupport::WhenOpen<about::frmAbout>([&seen](about::frmAbout* box) {
    using testsupport::Label;
    // The texts are copied out before OK is pressed, since the box and its labels need not exist
    // once it has been closed.
    seen = {box->windowTitle(),
            Label(*box, "lblTitle")->text(),
            Label(*box, "lblVersion")->text(),
            Label(*box, "lblDescription")->text(),
            Label(*box, "lblDisclaimer")->text(),
            box->geometry(),
            box->isModal(),
            box->parentWidget()};
    QTest::keyClick(testsupport::Button(*box, "cmdOK"), Qt::Key_Return);
  });
  editor.Click("cmdAbout");
  return seen;
}

}  // namespace

// Qt Test runs each private slot as a test, in the order declared here. A slot whose name ends in
// `_data` is not a test itself but supplies the rows for the test of that name, and `cleanup` runs
// after every test and every data row.
class Form1Test : public QObject {
  Q_OBJECT

 private slots:
  void ShowsEveryControlWhereTheLayoutPutsIt();
  void StartsWithNoImageSectionFifteenAndAnUnlimitedEmptyEditBox();

  void OpenListsTheSelectedSectionOfTheImageKeptOpenForWriting();
  void OpenLeavesTheEditBoxAndCodeLabelAsTheyWere();
  void OpenClosesThePreviousImageBeforeOpeningTheChosenOne();
  void CancelledOpenChangesNothing();
  void OpenOfAMissingFileReportsItClosesTheImageAndCreatesNothing();
  void OpenWhoseReadingFailsKeepsTheImageOpenAndTheOldList();

  void SectionButtonsListTheirEntriesAndEmptyTheEditBox();
  void SectionButtonsWorkWithoutAnImage();
  void LoadListOfAnotherValueLeavesTheListEmpty();

  void SelectingARowShowsItsTextLimitAndCode_data();
  void SelectingARowShowsItsTextLimitAndCode();
  void TheLimitStopsTypingAndAnEmptyEntryHasNone();
  void KeyboardSelectionShowsTheEntryToo();

  void SearchAsksWithTitleAndPrompt();
  void SearchSelectsTheLowestMatchingEntry_data();
  void SearchSelectsTheLowestMatchingEntry();
  void SearchWithoutAMatchSaysEntryNotFound_data();
  void SearchWithoutAMatchSaysEntryNotFound();
  void SearchWithAnEmptyAnswerChangesNothing();

  void CloseEmptiesListAndEditBoxButKeepsTableAndCode();
  void QuitClosesTheImageAndTheWindow();
  void ClosingTheWindowClosesTheImage();
  void AboutShowsTheAboutBoxOverTheWindow();
  void AboutBoxCarriesVesplinsTexts();

  void SaveWritesOnlyTheEntryAndListsTheSectionAgain();
  void SaveFlushesTheWriteBeforeReadingTheTableAgain();
  void SaveOfAnEntryShownEmptySaysItHasNoRoom();
  void SaveWithoutASelectedRowAsksForOne();
  void SaveRefusesACharacterWithoutACode();
  void SaveWithoutAnImageSaysSo();
  void SaveIntoAStaleListRefusesAnEntryTooShort();
  void SaveReportsAFailedWriteAndTheProgramGoesOn();
  void SaveReportsAFailedReadingAgain();
  void SaveSurvivesAFailureAtEveryReadWriteAndFlush();
  void OpenSurvivesAFailureAtEveryOpenAndRead();
  void OddFilesEndInAMessageOrACorrectResult();
  void AFileWithoutWritePermissionIsReportedAndNeverWritten();
  void AFileThatShrinksOrIsReplacedBeforeASaveIsNeverWritten();
  void AnImageWithAWrongTestByteOpensButIsNeverWritten();
  void AFileReplacedWhileASaveWritesIsSaidToHoldTheEntry();

  void cleanup();

 private:
  // Owns the editor of the running test. A new one is built completely before the assignment
  // destroys the old one, so a reference obtained from an earlier `NewEditor` call must not be
  // used after the next call. Each editor has its own temporary folder, so loops can reuse the
  // same file names.
  std::unique_ptr<Editor> editor_;
  Editor& NewEditor() {
    editor_ = std::make_unique<Editor>();
    return *editor_;
  }
};

// Fails a test that made the window ask or say something the script did not foresee, even when the
// test's own checks passed.
void Form1Test::cleanup() {
  if (editor_) {
    const auto unexpected = editor_->dialogs.Unexpected();
    // Takes the first text as a copy, with an empty string when there is none: `front` must not be
    // called on an empty container, and the message pointer below needs a string that stays alive.
    const std::string first = unexpected.empty() ? std::string() : unexpected.front();
    // Hooks may refer to the finished test's locals; the window still closes its image.
    editor_->Journal().beforeCall = nullptr;
    // On failure this returns from the slot at once and leaves the editor standing until the next
    // one replaces it. That is why the hook is removed before this check and not after it.
    QVERIFY2(unexpected.empty(), first.c_str());
  }
  editor_.reset();
}

void Form1Test::ShowsEveryControlWhereTheLayoutPutsIt() {
  Editor& editor = NewEditor();
  Form1& window = editor.Window();
  QCOMPARE(window.windowTitle(), QStringLiteral("Vesplin"));
  QCOMPARE(window.size(), QSize(268, 209));
  // Equal minimum and maximum sizes mean that the user cannot resize the window, which the fixed
  // positions checked below rely on.
  QCOMPARE(window.minimumSize(), window.maximumSize());
  QVERIFY(!window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!window.windowIcon().isNull());

  // Geometry is measured from the parent widget, not from the window: opt15 at (8, 16) inside
  // frmOpt at (200, 136) appears at (208, 152) in the window. A null caption marks a control whose
  // caption is not checked.
  const struct {
    const char* name;
    const char* caption;
    QRect geometry;
  } controls[] = {
      {"List", nullptr, {8, 8, 105, 186}},        {"txtEdit", nullptr, {128, 8, 129, 19}},
      {"which", nullptr, {200, 32, 57, 17}},      {"cmdOpen", "Open", {128, 56, 57, 25}},
      {"cmdAbout", "About", {200, 56, 57, 25}},   {"cmdSave", "Save", {128, 96, 57, 25}},
      {"cmdSearch", "Search", {200, 96, 57, 25}}, {"cmdClose", "Close", {128, 136, 57, 25}},
      {"frmOpt", "Section", {200, 136, 57, 65}},  {"opt15", "15", {8, 16, 33, 13}},
      {"opt16", "16", {8, 32, 33, 13}},           {"opt17", "17", {8, 48, 41, 13}},
      {"cmdQuit", "Quit", {128, 176, 57, 25}},
  };
  for (const auto& control : controls) {
    QWidget* widget = editor.Child<QWidget>(control.name);
    QVERIFY2(widget->isVisible(), control.name);
    QCOMPARE(widget->geometry(), control.geometry);
    if (control.caption == nullptr) {
      continue;
    }
    const QString caption = QString::fromLatin1(control.caption);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      QCOMPARE(button->text(), caption);
      // The caption must fit in the font in use, which differs between desktops. A radio button
      // keeps 16 pixels for other things than its caption and a push button 4, so opt15, 33 wide,
      // needs a caption narrower than 17, and a button 57 wide one narrower than 53.
      const int needed = button->fontMetrics().horizontalAdvance(caption);
      QVERIFY2(needed < widget->width() - (qobject_cast<QRadioButton*>(widget) ? 16 : 4),
               control.name);
    } else {
      // Among the captioned controls only frmOpt is not a button. A captioned control of a third
      // kind added to the table would make this cast give null, so it needs a branch of its own.
      QCOMPARE(qobject_cast<QGroupBox*>(widget)->title(), caption);
    }
  }
  // Qt makes radio buttons exclusive among those with the same parent, so the parent decides which
  // buttons switch each other off.
  QCOMPARE(editor.Child<QRadioButton>("opt15")->parentWidget()->objectName(),
           QStringLiteral("frmOpt"));
  // With plain text the label shows its string as it is; in Qt's automatic mode a string that
  // looked like markup would be interpreted.
  QCOMPARE(editor.Which()->textFormat(), Qt::PlainText);
  QVERIFY(editor.Which()->alignment().testFlag(Qt::AlignRight));
}

void Form1Test::StartsWithNoImageSectionFifteenAndAnUnlimitedEmptyEditBox() {
  Editor& editor = NewEditor();
  QVERIFY(!editor.Window().IsImageOpen());
  QVERIFY(editor.Child<QRadioButton>("opt15")->isChecked());
  QCOMPARE(editor.List()->count(), 0);
  QCOMPARE(editor.Edit()->text(), QString());
  QCOMPARE(editor.Which()->text(), QString());
  QCOMPARE(editor.Window().EditLimit(), std::size_t{0});
  // The limit of 0 must not reach the edit box as a maximum length of 0, which would let nothing
  // be typed. All 300 characters have to arrive.
  const QString longText(300, QLatin1Char('a'));
  QTest::keyClicks(editor.Edit(), longText);
  QCOMPARE(editor.Edit()->text(), longText);
  for (const auto& entry : editor.Window().Table()) {
    QVERIFY(entry.empty());
  }
}

void Form1Test::OpenListsTheSelectedSectionOfTheImageKeptOpenForWriting() {
  Editor& editor = NewEditor();
  const SmcImageBuilder image = FirstImage();
  const auto file = editor.Write(image);
  // The section is changed before the image is opened, so the list must follow the chosen button
  // and not simply start with section 15.
  editor.Click("opt16");

  editor.Open(file);

  const std::vector<testsupport::ScriptedDialogs::Request> requests = {
      dialogs::OpenFileRequest{kOpenTitle, kOpenFilter}};
  QVERIFY(editor.dialogs.Requests() == requests);
  QVERIFY(editor.Window().IsImageOpen());
  QCOMPARE(editor.Journal().openFiles, 1);
  // The image is opened for reading and closed again before it is opened for reading and writing.
  // The table is read after that, so only the first three calls are compared; later ones depend on
  // how the reading is divided.
  const std::vector<FileCall> opens = {editor.Journal().calls[0], editor.Journal().calls[1],
                                       editor.Journal().calls[2]};
  QVERIFY((opens == std::vector{FileCall::kOpenRead, FileCall::kClose, FileCall::kOpenReadWrite}));
  QVERIFY(editor.Window().Table() == image.ExpectedTable());
  // Sections 16 and 17 have 256 rows, while section 15 has 255, because index 0 is not listed.
  QCOMPARE(editor.List()->count(), 256);
  QVERIFY(editor.Rows() == SectionRows(image.ExpectedTable(), 256, 256));
  QCOMPARE(editor.SelectedRow(), -1);
}

void Form1Test::OpenLeavesTheEditBoxAndCodeLabelAsTheyWere() {
  Editor& editor = NewEditor();
  editor.Open(editor.Write(FirstImage()));
  // Row 0 of section 15 is index 1, "the ". Its text, limit and code must survive the second Open,
  // although the list then shows other entries and no row is selected.
  editor.ClickRow(0);
  editor.Open(editor.Write(SecondImage(), "second.smc"));

  QCOMPARE(editor.Edit()->text(), QStringLiteral("the "));
  QCOMPARE(editor.Window().EditLimit(), std::size_t{4});
  QCOMPARE(editor.Edit()->maxLength(), 4);
  // The code is the section followed by the index within it in hexadecimal, both here still those
  // of the row chosen in the first image.
  QCOMPARE(editor.Which()->text(), QStringLiteral("[15 1]"));
  QCOMPARE(editor.SelectedRow(), -1);
  QCOMPARE(editor.Rows().front(), std::string("second 1"));
}

void Form1Test::OpenClosesThePreviousImageBeforeOpeningTheChosenOne() {
  Editor& editor = NewEditor();
  editor.Open(editor.Write(FirstImage()));
  std::vector<int> openFilesAtEachOpen;
  // The hook runs before the call is carried out, so it sees how many files are open at the moment
  // an open is asked for. It refers to a local vector, which is alive as long as clicks are made
  // in this test.
  editor.Journal().beforeCall = [&](FileCall call) {
    if (call == FileCall::kOpenRead || call == FileCall::kOpenReadWrite) {
      openFilesAtEachOpen.push_back(editor.Journal().openFiles);
    }
  };
  editor.Open(editor.Write(SecondImage(), "second.smc"));

  // Two zeros say two things: the previous image was closed before the first open, and the opening
  // for reading was closed before the one for reading and writing.
  QVERIFY((openFilesAtEachOpen == std::vector{0, 0}));
  QCOMPARE(editor.Journal().openFiles, 1);
  QCOMPARE(editor.Rows().front(), std::string("second 1"));
}

void Form1Test::CancelledOpenChangesNothing() {
  Editor& editor = NewEditor();
  editor.Open(editor.Write(FirstImage()));
  editor.ClickRow(3);
  const auto callsBefore = editor.Journal().calls;
  const auto rowsBefore = editor.Rows();

  // No path stands for a dialog left with Cancel. The comparison of the recorded calls then proves
  // that not even a close reached the file layer.
  editor.dialogs.AnswerOpenFile(std::nullopt);
  editor.Click("cmdOpen");

  QVERIFY(editor.Journal().calls == callsBefore);
  QVERIFY(editor.Window().IsImageOpen());
  QVERIFY(editor.Rows() == rowsBefore);
  QCOMPARE(editor.SelectedRow(), 3);
  // Row 3 of section 15 is index 4, hence "e4".
  QCOMPARE(editor.Edit()->text(), QStringLiteral("e4"));
  QVERIFY(editor.dialogs.Messages().empty());
}

void Form1Test::OpenOfAMissingFileReportsItClosesTheImageAndCreatesNothing() {
  Editor& editor = NewEditor();
  editor.Open(editor.Write(FirstImage()));
  editor.ClickRow(0);
  const auto rowsBefore = editor.Rows();
  const auto missing = editor.folder / "missing.smc";

  editor.Open(missing);

  // An opening mode that creates files would leave an empty one behind under the mistyped name, so
  // the name must still not exist.
  QVERIFY(!std::filesystem::exists(missing));
  QVERIFY(!editor.Window().IsImageOpen());
  QCOMPARE(editor.Journal().openFiles, 0);
  const std::vector<Message> messages = {
      {"No such file or directory", "Vesplin", MessageIcon::kNone, MessageButtons::kOk}};
  QVERIFY(editor.dialogs.Messages() == messages);
  // The failed Open has closed the old image but leaves what is on screen alone. List, edit box
  // and code therefore still belong to an image that is no longer open.
  QVERIFY(editor.Rows() == rowsBefore);
  QCOMPARE(editor.Edit()->text(), QStringLiteral("the "));
  QCOMPARE(editor.Which()->text(), QStringLiteral("[15 1]"));

  // The next Open works.
  editor.Open(editor.Write(SecondImage(), "second.smc"));
  QVERIFY(editor.Window().IsImageOpen());
  QCOMPARE(editor.Rows().front(), std::string("second 1"));
}

void Form1Test::OpenWhoseReadingFailsKeepsTheImageOpenAndTheOldList() {
  Editor& editor = NewEditor();
  const SmcImageBuilder first = FirstImage();
  editor.Open(editor.Write(first));
  const SmcImageBuilder second = SecondImage();
  Bytes shortImage = second.Build();
  // Cut exactly where entry 100 begins: entries 0 to 99 are complete, which makes the 100 of 768
  // in the message.
  shortImage.resize(second.EntryOffset(100));
  const auto shortFile = editor.folder / "short.smc";
  testsupport::WriteWholeFile(shortFile, shortImage);

  editor.Open(shortFile);

  const auto messages = editor.dialogs.Messages();
  QCOMPARE(messages.size(), std::size_t{1});
  QCOMPARE(messages[0].text,
           std::string("The file ends before the compression table is complete: 100 of 768 "
                       "entries were read."));
  QCOMPARE(messages[0].title, std::string("Vesplin"));
  QVERIFY(editor.Window().IsImageOpen());
  // The reading fails before the list is filled again, so the list still shows the first image
  // while the table already holds the beginning of the second. The two can disagree until the next
  // section click or successful Open.
  QVERIFY(editor.Rows() == SectionRows(first.ExpectedTable(), 1, 255));
  QCOMPARE(editor.Window().Table()[1], std::string("second 1"));
}

void Form1Test::SectionButtonsListTheirEntriesAndEmptyTheEditBox() {
  Editor& editor = NewEditor();
  const SmcImageBuilder image = FirstImage();
  editor.Open(editor.Write(image));
  // The last two cases press opt15 twice, because a click on a button that is already checked must
  // reload the list and empty the edit box as well.
  const struct {
    const char* button;
    std::size_t first;
    std::size_t rows;
  } sections[] = {{"opt17", 512, 256}, {"opt16", 256, 256}, {"opt15", 1, 255}, {"opt15", 1, 255}};
  for (const auto& section : sections) {
    // Selecting a row first gives the button something to clear: a text, a limit and a selection.
    // The code label is the exception and must keep its text.
    editor.ClickRow(1);
    QVERIFY(!editor.Which()->text().isEmpty());
    const QString code = editor.Which()->text();

    editor.Click(section.button);

    QVERIFY(editor.Child<QRadioButton>(section.button)->isChecked());
    QVERIFY(editor.Rows() == SectionRows(image.ExpectedTable(), section.first, section.rows));
    QCOMPARE(editor.SelectedRow(), -1);
    QCOMPARE(editor.Edit()->text(), QString());
    QCOMPARE(editor.Window().EditLimit(), std::size_t{0});
    QCOMPARE(editor.Which()->text(), code);
  }
}

void Form1Test::SectionButtonsWorkWithoutAnImage() {
  Editor& editor = NewEditor();
  editor.Click("opt16");
  // Before the first Open the table exists with 768 empty entries, so a section shows 256 empty
  // rows and not an empty list.
  QVERIFY(editor.Rows() == std::vector<std::string>(256));

  // After Close the closed image's entries are listed again.
  const SmcImageBuilder image = FirstImage();
  editor.Open(editor.Write(image));
  editor.Click("cmdClose");
  QCOMPARE(editor.List()->count(), 0);
  editor.Click("opt17");
  QVERIFY(editor.Rows() == SectionRows(image.ExpectedTable(), 512, 256));
}

void Form1Test::LoadListOfAnotherValueLeavesTheListEmpty() {
  Editor& editor = NewEditor();
  editor.Open(editor.Write(FirstImage()));
  for (const int WhichList : {0, 4, -1}) {
    // Fills the list before each odd value, so that an empty list afterwards shows that `LoadList`
    // cleared it and did not merely add nothing.
    editor.Window().LoadList(1);
    editor.Window().LoadList(WhichList);
    QCOMPARE(editor.List()->count(), 0);
  }
}

void Form1Test::SelectingARowShowsItsTextLimitAndCode_data() {
  // In section 15 the row is one less than the index, because index 0 is not listed: index 40 is
  // row 39 and shows as 28, its hexadecimal form. In the others the row is the index within the
  // section: 0x210 is 528, or 512 + 16, so row 16 and code 10.
  QTest::addColumn<QString>("section");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("code");
  QTest::newRow("first of 15") << "opt15" << 0 << "the "
                               << "[15 1]";
  QTest::newRow("index 40") << "opt15" << 39 << "twice"
                            << "[15 28]";
  QTest::newRow("last of 15") << "opt15" << 254 << "last of 15"
                              << "[15 FF]";
  QTest::newRow("first of 16") << "opt16" << 0 << "first of 16"
                               << "[16 0]";
  QTest::newRow("index 0x210") << "opt17" << 16 << "e528"
                               << "[17 10]";
  QTest::newRow("last of 17") << "opt17" << 255 << "Last"
                              << "[17 FF]";
}

void Form1Test::SelectingARowShowsItsTextLimitAndCode() {
  QFETCH(QString, section);
  QFETCH(int, row);
  QFETCH(QString, text);
  QFETCH(QString, code);
  Editor& editor = NewEditor();
  editor.Open(editor.Write(FirstImage()));
  editor.Click(section.toLatin1().constData());

  editor.ClickRow(row);

  QCOMPARE(editor.SelectedRow(), row);
  QCOMPARE(editor.Edit()->text(), text);
  // The limit is the length of the entry's text, since an entry is written back in place and has
  // no room to grow: "the " gives 4, with the blank counted.
  QCOMPARE(editor.Window().EditLimit(), static_cast<std::size_t>(text.size()));
  QCOMPARE(editor.Edit()->maxLength(), text.size());
  QCOMPARE(editor.Which()->text(), code);
}

void Form1Test::TheLimitStopsTypingAndAnEmptyEntryHasNone() {
  Editor& editor = NewEditor();
  editor.Open(editor.Write(FirstImage()));
  editor.ClickRow(0);
  // Emptying the box does not lift the limit, so of the 16 characters typed only the first four
  // remain.
  editor.Edit()->clear();
  QTest::keyClicks(editor.Edit(), QStringLiteral("longer than four"));
  QCOMPARE(editor.Edit()->text(), QStringLiteral("long"));

  editor.ClickRow(1);  // index 2 is empty
  QCOMPARE(editor.Edit()->text(), QString());
  QCOMPARE(editor.Window().EditLimit(), std::size_t{0});
  QCOMPARE(editor.Which()->text(), QStringLiteral("[15 2]"));
  // A limit of 0 has to take away the 4 left from the row before, or this text would be cut.
  QTest::keyClicks(editor.Edit(), QStringLiteral("any length at all"));
  QCOMPARE(editor.Edit()->text(), QStringLiteral("any length at all"));
}

void Form1Test::KeyboardSelectionShowsTheEntryToo() {
  Editor& editor = NewEditor();
  editor.Open(editor.Write(FirstImage()));
  // Starts on row 253, index 254, so that one step down reaches the last row. It shows that the
  // handler follows the selection and not just mouse clicks.
  editor.ClickRow(253);
  QTest::keyClick(editor.List(), Qt::Key_Down);
  QCOMPARE(editor.SelectedRow(), 254);
  QCOMPARE(editor.Edit()->text(), QStringLiteral("last of 15"));
  QCOMPARE(editor.Which()->text(), QStringLiteral("[15 FF]"));
}

void Form1Test::SearchAsksWithTitleAndPrompt() {
  Editor& editor = NewEditor();
  // An empty answer ends the search at once, which leaves the question as the only request to
  // compare.
  editor.dialogs.AnswerText("");
  editor.Click("cmdSearch");
  const std::vector<testsupport::ScriptedDialogs::Request> requests = {
      testsupport::ScriptedDialogs::TextRequest{
          "Enter string to search for in compression table.\r\rDoes exact search only.", "Search"}};
  QVERIFY(editor.dialogs.Requests() == requests);
}

void Form1Test::SearchSelectsTheLowestMatchingEntry_data() {
  // Every row starts from a given section, so that both a change of section and a match in the
  // section already shown are covered. For "twice" the start is section 17, where index 600 would
  // be nearest, yet index 40 must win: the search goes by index and not from the visible section.
  QTest::addColumn<QString>("startSection");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("section");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("code");
  QTest::newRow("index 255") << "opt17"
                             << "last of 15"
                             << "opt15" << 254 << "[15 FF]";
  QTest::newRow("index 256") << "opt15"
                             << "first of 16"
                             << "opt16" << 0 << "[16 0]";
  QTest::newRow("index 254") << "opt15"
                             << "next to last"
                             << "opt15" << 253 << "[15 FE]";
  QTest::newRow("two equal entries") << "opt17"
                                     << "twice"
                                     << "opt15" << 39 << "[15 28]";
  QTest::newRow("trailing blank kept") << "opt16"
                                       << "end "
                                       << "opt15" << 40 << "[15 29]";
  QTest::newRow("index 767") << "opt15"
                             << "Last"
                             << "opt17" << 255 << "[17 FF]";
}

void Form1Test::SearchSelectsTheLowestMatchingEntry() {
  QFETCH(QString, startSection);
  QFETCH(QString, answer);
  QFETCH(QString, section);
  QFETCH(int, row);
  QFETCH(QString, code);
  Editor& editor = NewEditor();
  const SmcImageBuilder image = FirstImage();
  editor.Open(editor.Write(image));
  editor.Click(startSection.toLatin1().constData());
  // Leaves another row selected beforehand; the search must replace this selection, together with
  // its text, limit and code.
  editor.ClickRow(5);

  editor.dialogs.AnswerText(answer.toStdString());
  editor.Click("cmdSearch");

  QVERIFY(editor.Child<QRadioButton>(section.toLatin1().constData())->isChecked());
  // A match in another section has to load that section before it can select the row, so the row
  // count shows which section was really loaded.
  QCOMPARE(editor.List()->count(), section == QStringLiteral("opt15") ? 255 : 256);
  QCOMPARE(editor.SelectedRow(), row);
  QCOMPARE(editor.Edit()->text(), answer);
  QCOMPARE(editor.Window().EditLimit(), static_cast<std::size_t>(answer.size()));
  QCOMPARE(editor.Which()->text(), code);
  QVERIFY(editor.dialogs.Messages().empty());
}

void Form1Test::SearchWithoutAMatchSaysEntryNotFound_data() {
  QTest::addColumn<QString>("answer");
  QTest::addColumn<bool>("openImage");
  // "Z" stands only in index 0, which no section can show, so a search must not find it. The other
  // rows show that case and trailing blanks count, and that the table is empty before the first
  // Open.
  QTest::newRow("held only by index 0") << "Z" << true;
  QTest::newRow("case differs") << "Twice" << true;
  QTest::newRow("trailing blank missing") << "end" << true;
  QTest::newRow("before the first open") << "the " << false;
}

void Form1Test::SearchWithoutAMatchSaysEntryNotFound() {
  QFETCH(QString, answer);
  QFETCH(bool, openImage);
  Editor& editor = NewEditor();
  if (openImage) {
    editor.Open(editor.Write(FirstImage()));
  }
  // Works without an image too: the section then has 256 empty rows, so there is a row 2 to select
  // in either case.
  editor.Click("opt16");
  editor.ClickRow(2);
  const auto rowsBefore = editor.Rows();

  editor.dialogs.AnswerText(answer.toStdString());
  editor.Click("cmdSearch");

  const std::vector<Message> messages = {Info("Entry not found", "Search")};
  QVERIFY(editor.dialogs.Messages() == messages);
  QVERIFY(editor.Child<QRadioButton>("opt16")->isChecked());
  QVERIFY(editor.Rows() == rowsBefore);
  QCOMPARE(editor.SelectedRow(), 2);
}

void Form1Test::SearchWithAnEmptyAnswerChangesNothing() {
  Editor& editor = NewEditor();
  // An empty entry exists in sections 15 and 16, so a search that really looked for the empty text
  // would find index 2 and change the section. Staying on opt17 proves that it did not look.
  editor.Open(editor.Write(FirstImage().Entry(300, {})));
  editor.Click("opt17");
  editor.ClickRow(7);
  const auto text = editor.Edit()->text();

  editor.dialogs.AnswerText("");
  editor.Click("cmdSearch");

  QVERIFY(editor.Child<QRadioButton>("opt17")->isChecked());
  QCOMPARE(editor.SelectedRow(), 7);
  QCOMPARE(editor.Edit()->text(), text);
  QVERIFY(editor.dialogs.Messages().empty());
}

void Form1Test::CloseEmptiesListAndEditBoxButKeepsTableAndCode() {
  Editor& editor = NewEditor();
  const SmcImageBuilder image = FirstImage();
  editor.Open(editor.Write(image));
  editor.ClickRow(0);

  editor.Click("cmdClose");

  QVERIFY(!editor.Window().IsImageOpen());
  // Counting the open files as well as checking the last call makes sure that nothing was left
  // open besides the image that was closed.
  QCOMPARE(editor.Journal().openFiles, 0);
  QCOMPARE(editor.Journal().calls.back(), FileCall::kClose);
  QCOMPARE(editor.List()->count(), 0);
  QCOMPARE(editor.Edit()->text(), QString());
  QCOMPARE(editor.Window().EditLimit(), std::size_t{0});
  QCOMPARE(editor.Which()->text(), QStringLiteral("[15 1]"));
  QVERIFY(editor.Window().Table() == image.ExpectedTable());

  // Searching still finds the closed image's entries.
  editor.dialogs.AnswerText("first of 16");
  editor.Click("cmdSearch");
  QCOMPARE(editor.Which()->text(), QStringLiteral("[16 0]"));
}

void Form1Test::QuitClosesTheImageAndTheWindow() {
  Editor& editor = NewEditor();
  editor.Open(editor.Write(FirstImage()));
  editor.Click("cmdQuit");
  // The window object still exists at this point, so the file was closed by quitting and not by a
  // destructor.
  QCOMPARE(editor.Journal().openFiles, 0);
  QCOMPARE(editor.Journal().calls.back(), FileCall::kClose);
  QVERIFY(!editor.Window().isVisible());
  QVERIFY(editor.dialogs.Messages().empty());
}

void Form1Test::ClosingTheWindowClosesTheImage() {
  Editor& editor = NewEditor();
  editor.Open(editor.Write(FirstImage()));
  // `close` returns true only when the close event was accepted, so closing the image must not
  // keep the window open.
  QVERIFY(editor.Window().close());
  QCOMPARE(editor.Journal().openFiles, 0);
  QCOMPARE(editor.Journal().calls.back(), FileCall::kClose);
}

void Form1Test::AboutShowsTheAboutBoxOverTheWindow() {
  Editor& editor = NewEditor();
  const SeenAbout seen = ClickAbout(editor);
  QVERIFY(seen.modal);
  QCOMPARE(seen.parent, static_cast<QWidget*>(&editor.Window()));
  QVERIFY(editor.Window().isVisible());
  // The box must be gone from Qt's modal stack after OK, or the editor window would stay blocked.
  QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void Form1Test::AboutBoxCarriesVesplinsTexts() {
  Editor& editor = NewEditor();
  const SeenAbout seen = ClickAbout(editor);
  QCOMPARE(seen.caption, QStringLiteral("About Vesplin"));
  QCOMPARE(seen.title, QStringLiteral("Vesplin"));
  // The version text is a macro for a string literal, joined to "Version " when compiling; the
  // test thus follows the version of the build.
  QCOMPARE(seen.version, QStringLiteral("Version " VESPLIN_VERSION_TEXT));
  QCOMPARE(seen.description,
           QStringLiteral("This edits the compression table without a separate table-file hex "
                          "editor, and much faster."));
  QCOMPARE(seen.disclaimer, QStringLiteral("Warning: ..."));
  QCOMPARE(seen.place, QRect(156, 129, 382, 237));
}

void Form1Test::SaveWritesOnlyTheEntryAndListsTheSectionAgain() {
  // `written` has to be as long as the entry was before: the text is filled up with 0x50, the
  // blank, so "a" over "the " becomes one byte and three blanks, and an empty text over "last of
  // 15" becomes ten blanks. `rowAfter` is the entry as it reads back, blanks included.
  const struct {
    const char* section;
    int row;
    std::size_t index;
    QString text;
    Bytes written;
    const char* rowAfter;
  } cases[] = {
      {"opt15", 0, 1, QStringLiteral("a"), {0x91, 0x50, 0x50, 0x50}, "a   "},
      {"opt15", 254, 255, QString(), Bytes(10, 0x50), "          "},
      {"opt16",
       0,
       256,
       QStringLiteral("1st of 16!!"),
       {0x61, 0xA3, 0xA4, 0x50, 0x9F, 0x96, 0x50, 0x61, 0x66, 0x51, 0x51},
       "1st of 16!!"},
      // Every character the editor writes reads back as itself.
      {"opt16", 255, 511, QStringLiteral("#?/"), {0x5A, 0x6F, 0x13, 0x50}, "#?/ "},
      {"opt17", 0, 512, QStringLiteral("Q"), {0x81, 0x50, 0x50, 0x50}, "Q   "},
      {"opt17", 255, 767, QStringLiteral("Lost"), {0x7C, 0x9F, 0xA3, 0xA4}, "Lost"},
  };
  for (const auto& c : cases) {
    Editor& editor = NewEditor();
    const SmcImageBuilder image = FirstImage();
    const auto file = editor.Write(image);
    // Read before the image is opened, so a byte changed by Open would show up as a difference
    // too.
    const Bytes before = ReadWholeFile(file);
    editor.Open(file);
    editor.Edit(c.section, c.row, c.text);
    const std::size_t limit = editor.Window().EditLimit();
    const QString code = editor.Which()->text();

    editor.Click("cmdSave");

    QVERIFY(editor.dialogs.Messages().empty());
    // Expects the old bytes with just this entry's run replaced, and compares the whole file. A
    // save that moved or lengthened anything, or touched a neighbour, gives a description instead
    // of an empty string.
    const std::string difference = testsupport::DescribeDifference(
        testsupport::WithRun(before, image.EntryOffset(c.index), c.written), ReadWholeFile(file));
    QVERIFY2(difference.empty(), difference.c_str());
    QCOMPARE(Text(editor.List()->item(c.row)->text()), std::string(c.rowAfter));
    QCOMPARE(editor.SelectedRow(), -1);
    // The edit box keeps the text as typed, without the blanks that fill the entry: "a" stays "a"
    // while the row reads "a   ".
    QCOMPARE(editor.Edit()->text(), c.text);
    QCOMPARE(editor.Window().EditLimit(), limit);
    QCOMPARE(editor.Which()->text(), code);
    QVERIFY(editor.Window().IsImageOpen());
  }
}

void Form1Test::SaveFlushesTheWriteBeforeReadingTheTableAgain() {
  Editor& editor = NewEditor();
  editor.Open(editor.Write(FirstImage()));
  editor.Edit("opt15", 0, QStringLiteral("a"));
  // Drops the calls of the Open, so that the first write and the reads after it can only come from
  // the save.
  editor.Journal().calls.clear();

  editor.Click("cmdSave");

  const auto& calls = editor.Journal().calls;
  const auto write = std::find(calls.begin(), calls.end(), FileCall::kWrite);
  QVERIFY(write != calls.end());
  QCOMPARE(std::count(calls.begin(), calls.end(), FileCall::kWrite), 1);
  // The flush must follow the write directly. A flush after the reading would be too late to
  // report a full or failing disk before the entry is shown as saved.
  QCOMPARE(*(write + 1), FileCall::kFlush);
  QVERIFY(std::find(write + 2, calls.end(), FileCall::kRead) != calls.end());
}

void Form1Test::SaveOfAnEntryShownEmptySaysItHasNoRoom() {
  Editor& editor = NewEditor();
  const auto file = editor.Write(FirstImage());
  const Bytes before = ReadWholeFile(file);
  editor.Open(file);
  // Index 2 is empty, so its limit is 0 and any length can be typed. The save therefore cannot
  // rely on the edit box's limit and must look at the room in the image itself.
  editor.Edit("opt15", 1, QStringLiteral("typed into an empty entry"));

  editor.Click("cmdSave");

  const std::vector<Message> messages = {
      Refusal("In the ROM image, entry [15 2] holds no character, so there is no room for any "
              "text.\rNothing was written.")};
  QVERIFY(editor.dialogs.Messages() == messages);
  QCOMPARE(editor.Journal().Count(FileCall::kWrite), 0);
  QVERIFY(ReadWholeFile(file) == before);
}

void Form1Test::SaveWithoutASelectedRowAsksForOne() {
  Editor& editor = NewEditor();
  const auto file = editor.Write(FirstImage());
  const Bytes before = ReadWholeFile(file);
  editor.Open(file);
  // After a save the edit box keeps the entry's text and limit, the row is gone.
  editor.Edit("opt15", 0, QStringLiteral("abc"));
  editor.Click("cmdSave");
  const Bytes saved = ReadWholeFile(file);
  // Makes sure that the first save really wrote; otherwise the comparison with `saved` below would
  // prove nothing.
  QVERIFY(saved != before);
  // The edit box still shows "abc", but reloading the list has dropped the selection, so there is
  // no entry to write to.
  editor.Click("cmdSave");
  // A change of section leaves no row either.
  editor.Click("opt16");
  QTest::keyClicks(editor.Edit(), QStringLiteral("text"));
  editor.Click("cmdSave");

  const Message selectFirst = Refusal("Select an entry in the list before saving.");
  QVERIFY((editor.dialogs.Messages() == std::vector{selectFirst, selectFirst}));
  QVERIFY(ReadWholeFile(file) == saved);
  // The single write belongs to the first save; the two refused saves add none.
  QCOMPARE(editor.Journal().Count(FileCall::kWrite), 1);
}

void Form1Test::SaveRefusesACharacterWithoutACode() {
  // Positions count from 1, so the "*" in "a*b" is at 2. A tab is called by its name, as it could
  // not be seen between quotation marks.
  const struct {
    QString text;
    const char* message;
  } cases[] = {
      {QStringLiteral("a*b"), "Character \"*\" at position 2 has no game code."},
      {QStringLiteral("&"), "Character \"&\" at position 1 has no game code."},
      {QStringLiteral("th["), "Character \"[\" at position 3 has no game code."},
      {QStringLiteral("t\th"), "Tab at position 2 has no game code."},
  };
  for (const auto& c : cases) {
    Editor& editor = NewEditor();
    const auto file = editor.Write(FirstImage());
    const Bytes before = ReadWholeFile(file);
    editor.Open(file);
    // Selects the row and empties the box. The text is then set directly, because a tab typed as a
    // key would move the focus instead of entering a character.
    editor.Edit("opt15", 0, QString());
    editor.Edit()->setText(c.text);

    editor.Click("cmdSave");

    const std::vector<Message> messages = {
        Refusal(std::string(c.message) + "\rNothing was written.")};
    QVERIFY(editor.dialogs.Messages() == messages);
    QVERIFY(ReadWholeFile(file) == before);
    QCOMPARE(editor.Journal().Count(FileCall::kWrite), 0);
  }
}

void Form1Test::SaveWithoutAnImageSaysSo() {
  Editor& editor = NewEditor();
  const auto file = editor.Write(FirstImage());
  const Bytes before = ReadWholeFile(file);
  editor.Open(file);
  editor.Edit("opt15", 0, QStringLiteral("abc"));
  // A failed Open closes the image and leaves the list and its row as they were.
  editor.Open(editor.folder / "missing.smc");
  // The row must still be selected, or the save would ask for a row and the missing image would
  // not be tested.
  QCOMPARE(editor.SelectedRow(), 0);
  // Removes the message of the failed Open, so that only the save's answer is compared.
  editor.dialogs.ClearRequests();

  editor.Click("cmdSave");

  const std::vector<Message> messages = {
      Refusal("No ROM image is open. Open one before saving.\rNothing was written.")};
  QVERIFY(editor.dialogs.Messages() == messages);
  QVERIFY(ReadWholeFile(file) == before);
}

void Form1Test::SaveIntoAStaleListRefusesAnEntryTooShort() {
  Editor& editor = NewEditor();
  editor.Open(editor.Write(SecondImage()));
  // The next image cannot be read to its end, so the list keeps showing the
  // first one while the second is open.
  Bytes shortImage = FirstImage().Build();
  // Ends the file where entry 300 begins: entry 1 is complete for the first save, while entry 512
  // lies beyond the end for the second.
  shortImage.resize(FirstImage().EntryOffset(300));
  const auto shortFile = editor.folder / "short.smc";
  testsupport::WriteWholeFile(shortFile, shortImage);
  editor.Open(shortFile);
  editor.dialogs.ClearRequests();
  editor.ClickRow(0);  // "second 1", eight characters; index 1 is "the " here
  QCOMPARE(editor.Window().EditLimit(), std::size_t{8});

  editor.Click("cmdSave");

  const std::vector<Message> messages = {Refusal(
      "In the ROM image, entry [15 1] holds 4 bytes, fewer than the 8 bytes to be written. "
      "The list does not show this image as it is now; open it again.\rNothing was written.")};
  // The limit of 8 comes from the list, so it lets eight bytes through to an entry of four. The
  // save must measure the entry in the file again, or it would run over its end into the next one.
  QVERIFY(editor.dialogs.Messages() == messages);
  QVERIFY(ReadWholeFile(shortFile) == shortImage);

  // An entry of the list beyond the end of this file.
  editor.dialogs.ClearRequests();
  // Loads the section from the partly read table, where index 512 is empty. The message must speak
  // of the end of the file and not of an entry without room.
  editor.Click("opt17");
  editor.ClickRow(0);
  editor.Click("cmdSave");
  const std::vector<Message> beyond = {
      Refusal("The ROM image ends before entry [17 0] begins.\rNothing was written.")};
  QVERIFY(editor.dialogs.Messages() == beyond);
  QVERIFY(ReadWholeFile(shortFile) == shortImage);
}

void Form1Test::SaveReportsAFailedWriteAndTheProgramGoesOn() {
  Editor& editor = NewEditor();
  const auto file = editor.Write(FirstImage());
  const Bytes before = ReadWholeFile(file);
  editor.Open(file);
  editor.Edit("opt15", 0, QStringLiteral("abc"));
  // The hook throws before the write is passed on, so nothing reaches the file, as on a full disk.
  editor.Journal().beforeCall = [](FileCall call) {
    if (call == FileCall::kWrite) {
      throw gametext::FileError(28, "No space left on device");
    }
  };

  editor.Click("cmdSave");

  const std::vector<Message> messages = {
      {"No space left on device", "Vesplin", MessageIcon::kCritical, MessageButtons::kOk}};
  QVERIFY(editor.dialogs.Messages() == messages);
  QVERIFY(ReadWholeFile(file) == before);
  // A failed write does not close the image: the user can save again, or close it and open it once
  // more.
  QVERIFY(editor.Window().IsImageOpen());

  editor.Journal().beforeCall = nullptr;
  editor.Click("cmdClose");
  QCOMPARE(editor.Journal().openFiles, 0);
  editor.Open(file);
  QVERIFY(editor.Window().IsImageOpen());
  QCOMPARE(editor.List()->count(), 255);
}

void Form1Test::SaveReportsAFailedReadingAgain() {
  Editor& editor = NewEditor();
  const SmcImageBuilder image = FirstImage();
  const auto file = editor.Write(image);
  editor.Open(file);
  editor.Edit("opt15", 0, QStringLiteral("a"));
  // The save reads the image before it writes too. The flag lets those reads pass, and only the
  // first read after the write fails, when the entry is already in the file.
  bool written = false;
  int readsAfterWrite = 0;
  editor.Journal().beforeCall = [&](FileCall call) {
    written = written || call == FileCall::kWrite;
    if (written && call == FileCall::kRead && ++readsAfterWrite == 1) {
      throw gametext::FileError(5, "Input/output error");
    }
  };

  editor.Click("cmdSave");

  const std::vector<Message> messages = {
      {"The entry was saved, but reading the compression table again failed:\rInput/output "
       "error",
       "Vesplin", MessageIcon::kCritical, MessageButtons::kOk}};
  QVERIFY(editor.dialogs.Messages() == messages);
  const std::string difference = testsupport::DescribeDifference(
      testsupport::WithRun(image.Build(), image.EntryOffset(1), {0x91, 0x50, 0x50, 0x50}),
      ReadWholeFile(file));
  QVERIFY2(difference.empty(), difference.c_str());
  // The reading stopped at its first byte: the list shows the empty table,
  // not the rows of before the save.
  QVERIFY(editor.Window().Table() == gametext::CompressionTable());
  QVERIFY(editor.Rows() == std::vector<std::string>(255));

  // The hook is still in place, but its counter has passed 1, so it lets this Open read
  // undisturbed.
  editor.Open(file);
  QCOMPARE(editor.Rows().front(), std::string("a   "));
}

// Leaves out closing, which therefore neither counts nor fails in the tests that use this.
bool IsInputOutput(FileCall call) {
  return call == FileCall::kOpenRead || call == FileCall::kOpenReadWrite ||
         call == FileCall::kRead || call == FileCall::kWrite || call == FileCall::kFlush;
}

// Makes the `failing`-th read, write, flush or open from now on fail, as a
// failing disk would.
void FailCall(Editor& editor, int failing) {
  // `seen` belongs to the hook and starts at 0 when the hook is installed, so calls made before
  // that do not count. It rises only for input and output calls, and exactly one call fails: with
  // `failing` 3, calls 1 and 2 pass, 3 throws and 4 passes again.
  editor.Journal().beforeCall = [failing, seen = 0](FileCall call) mutable {
    if (IsInputOutput(call) && ++seen == failing) {
      throw gametext::FileError(5, "Input/output error");
    }
  };
}

int InputOutputCalls(const testsupport::FileJournal& journal) {
  return static_cast<int>(std::count_if(journal.calls.begin(), journal.calls.end(), IsInputOutput));
}

void Form1Test::SaveSurvivesAFailureAtEveryReadWriteAndFlush() {
  const SmcImageBuilder image = FirstImage();
  const Bytes before = image.Build();
  const Bytes after = testsupport::WithRun(before, image.EntryOffset(1), {0x91, 0x50, 0x50, 0x50});
  const gametext::CompressionTable tableAfter =
      SmcImageBuilder(image).EntryText(1, "a   ").ExpectedTable();
  // Measured on a save without failures, so the loop below reaches each call even when the save's
  // number of reads changes.
  int callsInASave = 0;
  {
    Editor& editor = NewEditor();
    editor.Open(editor.Write(image));
    editor.Edit("opt15", 0, QStringLiteral("a"));
    editor.Journal().calls.clear();
    editor.Click("cmdSave");
    callsInASave = InputOutputCalls(editor.Journal());
  }
  // Guards against a loop that tests too little: a save needs the write, the flush and reads on
  // both sides of them.
  QVERIFY(callsInASave > 3);

  for (int failing = 1; failing <= callsInASave; ++failing) {
    Editor& editor = NewEditor();
    const auto file = editor.Write(image);
    editor.Open(file);
    editor.Edit("opt15", 0, QStringLiteral("a"));
    // Installed after opening and editing, so that failing call 1 is the first call of the save
    // itself.
    FailCall(editor, failing);

    editor.Click("cmdSave");
    // Removed before the closing and reopening below, which must work normally.
    editor.Journal().beforeCall = nullptr;

    const std::vector<Message> messages = editor.dialogs.Messages();
    QCOMPARE(messages.size(), std::size_t{1});
    QVERIFY2(messages[0].text.find("Input/output error") != std::string::npos,
             messages[0].text.c_str());
    QCOMPARE(messages[0].icon, MessageIcon::kCritical);
    // The list shows the table as it stands: untouched when the save failed,
    // as far as it was read when reading it again failed.
    const std::string failingCall = "failing call " + std::to_string(failing);
    const gametext::CompressionTable& table = editor.Window().Table();
    QVERIFY2(editor.Rows() == SectionRows(table, 1, 255), failingCall.c_str());
    // The start of the message tells on which side of the write the failure fell. After the write
    // the table may be partly read, but only from the new contents; before it the table must be
    // untouched.
    const bool readAgain = messages[0].text.starts_with("The entry was saved, but reading");
    QVERIFY2(readAgain ? IsReadUpToAPoint(table, tableAfter) : table == image.ExpectedTable(),
             failingCall.c_str());
    // Closing hands the file system whatever a failed flush left buffered.
    editor.Click("cmdClose");
    QCOMPARE(editor.Journal().openFiles, 0);
    const Bytes disk = ReadWholeFile(file);
    // The file holds either the old entry or the new one, never a mixture. Which of them is
    // allowed is left open, as a failed flush may still have left the written bytes to be passed
    // on by the close.
    QVERIFY2(disk == before || disk == after, failingCall.c_str());

    editor.Open(file);
    QVERIFY(editor.Window().IsImageOpen());
    QCOMPARE(editor.Rows().front(), std::string(disk == after ? "a   " : "the "));
  }
}

void Form1Test::OpenSurvivesAFailureAtEveryOpenAndRead() {
  const SmcImageBuilder image = FirstImage();
  int callsInAnOpen = 0;
  {
    Editor& editor = NewEditor();
    editor.Open(editor.Write(image));
    // Counts from the creation of the editor; it makes no file call before its first Open, so
    // these are the calls of that Open.
    callsInAnOpen = InputOutputCalls(editor.Journal());
  }
  QVERIFY(callsInAnOpen >= 3);

  for (int failing = 1; failing <= callsInAnOpen; ++failing) {
    Editor& editor = NewEditor();
    const auto file = editor.Write(image);
    const Bytes before = ReadWholeFile(file);
    // Unlike in the save test, the hook goes in before the first Open, since that is the action
    // under test.
    FailCall(editor, failing);

    editor.Open(file);
    editor.Journal().beforeCall = nullptr;

    const std::vector<Message> messages = editor.dialogs.Messages();
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages[0].text, std::string("Input/output error"));
    QCOMPARE(messages[0].title, std::string("Vesplin"));
    // A failure while opening leaves no image, and one while reading keeps it. In both cases the
    // number of open files must agree, which shows that no file is left open behind the window's
    // back.
    QCOMPARE(editor.Journal().openFiles, editor.Window().IsImageOpen() ? 1 : 0);

    editor.Open(file);
    QVERIFY(editor.Window().IsImageOpen());
    QCOMPARE(editor.Journal().openFiles, 1);
    QCOMPARE(editor.Rows().front(), std::string("the "));
    QVERIFY(ReadWholeFile(file) == before);
  }
}

void Form1Test::OddFilesEndInAMessageOrACorrectResult() {
  Editor& editor = NewEditor();
  const auto empty = editor.folder / "empty.smc";
  // A file without a single byte can be opened but has no entry to read, so it gives a message and
  // still stays open.
  testsupport::WriteWholeFile(empty, {});
  const struct {
    std::filesystem::path file;
    std::vector<Message> messages;
    bool open;
  } cases[] = {
      {editor.folder.Path(),
       {{std::generic_category().message(testsupport::kFolderError), "Vesplin", MessageIcon::kNone,
         MessageButtons::kOk}},
       false},
      {empty,
       {{"The file ends before the compression table is complete: 0 of 768 entries were read.",
         "Vesplin", MessageIcon::kNone, MessageButtons::kOk}},
       true},
#ifndef _WIN32
      // Endless zeros end every entry at once: 768 empty entries. Windows has
      // no such file.
      {"/dev/zero", {}, true},
#endif
  };
  // One editor goes through all the cases, so each Open also has to cope with what the one before
  // left behind. The order matters for the save below, which works on the file opened last.
  for (const auto& c : cases) {
    editor.dialogs.ClearRequests();
    editor.Open(c.file);
    QVERIFY2(editor.dialogs.Messages() == c.messages, c.file.string().c_str());
    QCOMPARE(editor.Window().IsImageOpen(), c.open);
  }
#ifdef _WIN32
  // The empty image was opened last: it lists nothing, and a save writes
  // nothing into it.
  QCOMPARE(editor.Rows(), std::vector<std::string>());
#else
  // Unlike an unreadable file, 768 empty entries are a complete table, so the list is filled with
  // 255 empty rows.
  QCOMPARE(editor.Rows(), std::vector<std::string>(255, ""));
  editor.ClickRow(3);
  QTest::keyClicks(editor.Edit(), QStringLiteral("abc"));
#endif
  editor.Click("cmdSave");
  // The empty file was closed when the next one was opened or is still open here, depending on the
  // platform; in either case the save must not make it grow.
  QVERIFY(ReadWholeFile(empty).empty());
}

// Takes the rights of an ordinary user while it lives, so that file
// permissions apply even when the tests run as root.
class UnprivilegedScope {
 public:
#ifdef _WIN32
  UnprivilegedScope() = default;
#else
  // Changes only the effective user, and only when running as root, so that the destructor can go
  // back to root. For an ordinary user nothing needs to change.
  UnprivilegedScope() : wasRoot_(geteuid() == 0) {
    if (wasRoot_ && seteuid(65534) != 0) {
      // Ends the whole run, because root may write to files marked read-only and the permission
      // test would then fail for the wrong reason.
      qFatal("cannot drop privileges");
    }
  }
#endif
  // A copy would give the rights back when it is destroyed, while the original scope is still
  // running.
  UnprivilegedScope(const UnprivilegedScope&) = delete;
  UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;
  ~UnprivilegedScope() {
#ifndef _WIN32
    // Must succeed as well, or the remaining tests would run as the other user without anyone
    // noticing.
    if (wasRoot_ && seteuid(0) != 0) {
      qFatal("cannot take privileges back");
    }
#endif
  }

 private:
  bool wasRoot_ = false;
};

void Form1Test::AFileWithoutWritePermissionIsReportedAndNeverWritten() {
  Editor& editor = NewEditor();
  namespace fs = std::filesystem;
  // The folder is opened to others for reading and passing through. Without that, the other user
  // could not reach the file at all, and the message would come from the folder and not from the
  // file.
  fs::permissions(editor.folder.Path(), fs::perms::owner_all | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read |
                                            fs::perms::others_exec);
  const auto file = editor.Write(FirstImage());
  // Reading is allowed to everyone and writing to no one, so the refusal concerns the opening for
  // writing.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const Bytes before = ReadWholeFile(file);
  const auto modified = fs::last_write_time(file);
  {
    // Covers just the Open. The file is written and read back with the rights the tests started
    // with.
    UnprivilegedScope user;
    editor.Open(file);
  }

  const std::vector<Message> messages = {
      {"Permission denied", "Vesplin", MessageIcon::kNone, MessageButtons::kOk}};
  QVERIFY(editor.dialogs.Messages() == messages);
  QVERIFY(!editor.Window().IsImageOpen());
  QVERIFY(ReadWholeFile(file) == before);
  QVERIFY(fs::last_write_time(file) == modified);
}

void Form1Test::AFileThatShrinksOrIsReplacedBeforeASaveIsNeverWritten() {
  const SmcImageBuilder image = FirstImage();
  {
    Editor& editor = NewEditor();
    const auto file = editor.Write(image);
    editor.Open(file);
    editor.Edit("opt16", 0, QStringLiteral("x"));
    // Shortened behind the editor's back: entry 256 is in the list and selected, but the file now
    // ends where entry 200 begins. The save must look at the file as it is now and not at the
    // table.
    std::filesystem::resize_file(file, image.EntryOffset(200));
    const Bytes shrunk = ReadWholeFile(file);

    editor.Click("cmdSave");

    const std::vector<Message> messages = {
        Refusal("The ROM image ends before entry [16 0] begins.\rNothing was written.")};
    QVERIFY(editor.dialogs.Messages() == messages);
    QVERIFY(ReadWholeFile(file) == shrunk);
  }
#ifdef _WIN32
  // Windows keeps the name of an open file: it can be neither deleted nor
  // renamed over while the image is open (shown in the core's tests).
  return;
#endif
  const std::vector<Message> replaced = {
      Refusal("The ROM image is no longer the file that was opened: it was renamed, replaced or "
              "deleted. Open it again.\rNothing was written.")};
  {
    // Deleted: a save into the nameless file would be lost with it.
    Editor& editor = NewEditor();
    const auto file = editor.Write(image);
    editor.Open(file);
    editor.Edit("opt15", 0, QStringLiteral("a"));
    // Outside Windows a deleted file lives on without a name while it is open, so a write would
    // succeed and then vanish with the close. The save must refuse although writing is possible.
    std::filesystem::remove(file);

    editor.Click("cmdSave");

    QVERIFY(editor.dialogs.Messages() == replaced);
    QCOMPARE(editor.Journal().Count(FileCall::kWrite), 0);
    QVERIFY(!std::filesystem::exists(file));
  }
  {
    // Another image renamed over it: neither file is written.
    Editor& editor = NewEditor();
    const auto file = editor.Write(image);
    editor.Open(file);
    editor.Edit("opt15", 0, QStringLiteral("a"));
    // Placed in the same folder so that the rename stays within one file system, where it replaces
    // the old name in one step.
    const auto other = file.parent_path() / "other.smc";
    // Has the same contents as the image that was opened, so comparing bytes could not tell the
    // two apart: the save has to notice that the name leads to a different file.
    testsupport::WriteWholeFile(other, image.Build());
    const Bytes otherBytes = ReadWholeFile(other);
    std::filesystem::rename(other, file);

    editor.Click("cmdSave");

    QVERIFY(editor.dialogs.Messages() == replaced);
    // The opened file can no longer be read under its name, so the journal has to show that it was
    // not written either.
    QCOMPARE(editor.Journal().Count(FileCall::kWrite), 0);
    QVERIFY(ReadWholeFile(file) == otherBytes);
  }
}

void Form1Test::AFileReplacedWhileASaveWritesIsSaidToHoldTheEntry() {
#ifdef _WIN32
  // Windows keeps the name of an open file: it cannot be renamed over while
  // the image is open.
  return;
#endif
  const SmcImageBuilder image = FirstImage();
  // Both moments come after the check made before writing, so the replacement can only be noticed
  // by another check once the entry is in the file.
  for (const FileCall moment : {FileCall::kWrite, FileCall::kFlush}) {
    Editor& editor = NewEditor();
    const auto file = editor.Write(image);
    editor.Open(file);
    // A second name for the opened file, so that its contents can still be read after the first
    // name has gone to another file.
    std::filesystem::create_hard_link(file, file.parent_path() / "opened.smc");
    const auto other = file.parent_path() / "other.smc";
    testsupport::WriteWholeFile(other, SmcImageBuilder().Build());
    const Bytes otherBytes = ReadWholeFile(other);
    editor.Edit("opt15", 0, QStringLiteral("a"));
    // Another image renamed over the name as the write or the flush begins.
    editor.Journal().beforeCall = [&, moment](FileCall call) {
      // The rename takes away `other.smc`, so the check for it lets the replacement happen only
      // once. Since the hook runs before the call, the write or flush itself is carried out after
      // the name has changed hands.
      if (call == moment && std::filesystem::exists(other)) {
        std::filesystem::rename(other, file);
      }
    };

    editor.Click("cmdSave");

    const std::vector<Message> messages = {
        Refusal("The ROM image is no longer the file that was opened: it was renamed, replaced or "
                "deleted while it was written.\rEntry [15 1] was written into the file that was "
                "opened, which its name no longer names, and into nothing else.")};
    QVERIFY(editor.dialogs.Messages() == messages);
    // The message must be true in both halves: the opened file holds the new entry filled up to
    // four characters, and the file that took its name is unchanged.
    QVERIFY(ReadWholeFile(file.parent_path() / "opened.smc") ==
            SmcImageBuilder(image).EntryText(1, "a   ").Build());
    QVERIFY(ReadWholeFile(file) == otherBytes);
  }
}

// Open lists whatever lies where the dictionary should be, as it always did;
// Save writes nowhere the test byte says is not the dictionary.
void Form1Test::AnImageWithAWrongTestByteOpensButIsNeverWritten() {
  // A whole SMC image cut to 3 MiB is taken for a bare one by its size, so
  // every entry is looked for 0x200 bytes early.
  SmcImageBuilder whole = FirstImage().Form(gametext::RomForm::kSmc);
  // 3 times 1024 times 1024 bytes, the length of a bare image.
  constexpr std::uint64_t kThreeMebibytes = 0x300000;
  // The index one past the last entry gives the offset where the table ends. The tail fills the
  // rest, so that the whole image is 3 MiB plus the copier header.
  whole.TailLength(static_cast<std::size_t>(kThreeMebibytes + gametext::kCopierHeaderSize -
                                            whole.EntryOffset(gametext::kCompressionTableSize)));
  Bytes cut = whole.Build();
  // Cuts from the end, so the header stays at the front and the length alone suggests that there
  // is none.
  cut.resize(kThreeMebibytes);
  const struct {
    const char* name;
    Bytes image;
    std::uint8_t testByte;
  } cases[] = {
      {"an SMC image cut to 3 MiB", cut,
       testsupport::FillerByte(gametext::kTestByteOffset - gametext::kCopierHeaderSize)},
      {"a wrong test byte", FirstImage().TestByte(0x07).Build(), 0x07},
  };
  for (const auto& c : cases) {
    // A filler byte that happened to be 0 would pass the editor's check and leave the case without
    // meaning.
    QVERIFY2(c.testByte != 0, c.name);
    Editor& editor = NewEditor();
    const auto file = editor.folder / "game.smc";
    testsupport::WriteWholeFile(file, c.image);
    // What Open says of the bytes it finds is its own affair, unchanged.
    editor.Open(file);
    QVERIFY(editor.Window().IsImageOpen());
    // The bytes taken for a table may or may not reach an end, so Open's messages are dropped and
    // only those of the save are compared.
    editor.dialogs.ClearRequests();
    editor.Edit("opt15", 0, QStringLiteral("a"));

    editor.Click("cmdSave");

    const std::vector<Message> messages = {
        Refusal("The test byte of the ROM image, used to check for the compression table, is " +
                gametext::HexText(c.testByte) +
                "; it should be 0.\rThe list does not show this image's dictionary: make sure "
                "it is an EarthBound ROM (SMC or headerless) and not corrupted.\rNothing was "
                "written.")};
    QVERIFY2(editor.dialogs.Messages() == messages, c.name);
    // Having no write recorded is stronger than equal bytes alone: a write that put back the same
    // values would go unseen in the comparison of the file.
    QCOMPARE(editor.Journal().Count(FileCall::kWrite), 0);
    QVERIFY2(ReadWholeFile(file) == c.image, c.name);
    QVERIFY(editor.Window().IsImageOpen());
  }
}

// Supplies `main` with the application object that widgets need and runs the slots of the class.
// The moc file is included after it because a class with Q_OBJECT that is declared in a source
// file needs its generated code in that same file.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
