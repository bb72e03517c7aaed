// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/window/frm_vesplin_script.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "about/frm_about.h"
#include "commandline/reporter.h"
#include "compressor/cli/fit_command.h"
#include "compressor/cli/tarvex_cli.h"
#include "compressor/cli/usage_command.h"
#include "compressor/dictionary/dictionary.h"
#include "compressor/tests/support/ccscript_fixtures.h"
#include "dialogs/tests/support/scripted_dialogs.h"
#include "gametext/rom_checks.h"
#include "gametext/temporary_file.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/file_words.h"
#include "housewords/json_string.h"
#include "housewords/rom_refusal_words.h"
#include "scriptjobs/tests/spill_failing_encoders.h"
#include "scriptwindow/help_text.h"
#include "scriptwindow/tests/faulty_disk_file.h"
#include "scriptwindow/window/vesplin_script_help.h"
#include "systemtext/home_folder.h"
#include "systemtext/utf8_path.h"
#include "windowkit/tests/support/window_test_support.h"

namespace {

using dialogs::Answer;
using dialogs::Message;
using dialogs::MessageButtons;
using dialogs::MessageIcon;
using scriptwindow::frmVesplinScript;
using testsupport::ReadWholeFile;
using testsupport::ScriptedDialogs;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;

// Drives the real window through its controls, with scripted dialogs in place of the user's
// answers, and holds the results against tarvex-cli run in the same process on the same files.
// Helpers at the top build an image and scripts in a temporary folder, find controls by object
// name and read the tables back as the command line prints them. A test queues the answers before
// the click or key that needs them, and afterwards checks which messages and requests came. The
// tests share only constants and helpers; each makes its own folder, dialogs and window.
constexpr char kTitle[] = "Vesplin Script";

// Lines that repeat phrases a fit can take, a control code, and a line whose
// character has no game code (the third).
const std::string kScript =
    "Hello, Ness. Would you like to save your game?\n"
    "Ness, you are the chosen one. Would you like to rest?[03]\n"
    "Caf\xC3\xA9 au lait\n"
    "The town of Onett is quiet tonight, Ness.\n"
    "Would you like to hear the news? The meteor fell!\n";

// The builder is returned before anything is written, so a test can chain one more change, such as
// a text for entry 3, and write the result over an image that is already open.
SmcImageBuilder Image() {
  return SmcImageBuilder().Form(gametext::RomForm::kSmc).EntryText(1, " the ").EntryText(2, "you");
}

// Binary mode keeps each "\n" a single byte on every platform. The stream is a temporary that
// closes at the end of its statement, so the file is complete when the path is returned.
std::filesystem::path WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Reads in binary, so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

template <typename T>
T* Control(frmVesplinScript& window, const char* name) {
  // Looks the control up by type and object name, so renaming a control in the window breaks its
  // tests here. A missing one ends the whole run through qFatal: QVERIFY returns without a value
  // and so cannot stand in a function that returns a pointer.
  T* control = window.findChild<T*>(QString::fromLatin1(name));
  if (control == nullptr) {
    qFatal("no control %s", name);
  }
  return control;
}

// A disabled button ignores click(), and the test would then fail later for no clear reason, so
// the state is checked first. The check returns only from this helper; the failure is recorded,
// but the calling test runs on. Answers to dialogs must be queued before the call, as the command
// runs inside it.
void Click(frmVesplinScript& window, const char* button) {
  QPushButton* pressed = Control<QPushButton>(window, button);
  QVERIFY2(pressed->isEnabled(), button);
  pressed->click();
}

// The window with an image and a script open, its fixtures on disk.
struct Opened {
  // The order of the members matters. The folder must exist before the files are written into it,
  // and the dialogs before the window that refers to them; destruction runs backwards, so the
  // window goes first and the folder last.
  TemporaryFolder folder;
  std::filesystem::path image = Image().WriteTo(folder / "game.smc");
  std::filesystem::path script = WriteText(folder / "script.txt", kScript);
  ScriptedDialogs dialogs;
  frmVesplinScript window;

  // A test may pass its own opener to make the image's file fail; by default the real one is used.
  explicit Opened(gametext::ByteFileOpener open = gametext::OpenByteFile)
      : window(dialogs, std::move(open), {}) {
    // The script is given before the image, so the window has to tell the two apart by itself and
    // not by their order.
    window.OpenGivenFiles({script, image});
  }

  void FitAndWait() {
    Click(window, "cmdFit");
    // The macro keeps the event loop running while it waits, which lets the fit's result reach the
    // window, and stops as soon as the fit is over. The long limit is for slow machines and costs
    // nothing otherwise.
    QTRY_VERIFY_WITH_TIMEOUT(!window.IsFitting(), 60000);
  }
};

// `tarvex-cli usage --codes [--shortest]` on the same files.
std::string UsageOnTheCommandLine(const Opened& opened, bool shortest) {
  tarvexcli::EntryUsageCommand command;
  // The dictionary comes from the builder's table, not from the image on disk. The result
  // therefore fits only tests that leave the image as the fixture wrote it; once Apply has changed
  // it, usage has to be run with --rom instead.
  command.shortest = shortest;
  command.codes = true;
  command.files = {opened.script};
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const commandline::Reporter reporter("tarvex-cli", err);
  tarvexcli::RunEntryUsage(command, compressor::Dictionary(Image().ExpectedTable()), in, out,
                           reporter, compressor::MakeEncoder);
  return out.str();
}

// `tarvex-cli fit --codes [--greedy] [--as-table] --rom IMAGE FILES`.
std::string FitOnTheCommandLine(const Opened& opened, bool greedy, bool asTable) {
  tarvexcli::FitCommand command;
  // Here the image is read from disk at each call, so the same call gives another proposal once
  // the window has written its own into the image.
  command.rom = opened.image;
  command.greedy = greedy;
  command.codes = true;
  command.asTable = asTable;
  command.files = {opened.script};
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const commandline::Reporter reporter("tarvex-cli", err);
  tarvexcli::RunFit(command, in, out, err, reporter, false);
  return out.str();
}

// The usage table as `tarvex-cli usage` prints its rows, in code order.
std::string ShownRows(frmVesplinScript& window) {
  // The rows come from the model the table shows, so a filter or a sort set in the window changes
  // them. Tests that compare with the command line read them before touching either.
  const QAbstractItemModel* model = Control<QTableView>(window, "grdUsage")->model();
  std::string rows;
  for (int row = 0; row < model->rowCount(); ++row) {
    for (int column = 0; column < 4; ++column) {
      // The window shows text second, the command line last.
      static constexpr int kOrder[] = {0, 2, 3, 1};
      // The model holds code, text and two numbers. For column 1 kOrder gives 2, the first number,
      // and for column 3 it gives 1, the text, which ends the line; the other three cells are
      // followed by a tab.
      rows += model->index(row, kOrder[column]).data().toString().toStdString() +
              (column == 3 ? "\n" : "\t");
    }
  }
  return rows;
}

// Tests hold on to this pointer over later fits, so the window must refill the model it has and
// not put another in its place.
QAbstractItemModel* Proposal(frmVesplinScript& window) {
  return Control<QTableView>(window, "grdProposal")->model();
}

int ProposalRows(frmVesplinScript& window) {
  return Proposal(window)->rowCount();
}

// A CoilSnake project with two modules, beside the image and a script.
struct OpenedProject {
  TemporaryFolder folder;
  std::filesystem::path image = Image().WriteTo(folder / "game.smc");
  std::filesystem::path project = folder / "project";
  // Only the project folder is ever chosen in the dialog. The window has to find this folder below
  // it by itself, and the tests check that it is the one named in lblFiles.
  std::filesystem::path ccscript = project / "ccscript";
  ScriptedDialogs dialogs;
  frmVesplinScript window;

  OpenedProject() : window(dialogs, gametext::OpenByteFile, {}) {
    std::filesystem::create_directories(ccscript / "town");
    // An empty file is enough: its name at the top of the folder is what marks a CoilSnake
    // project.
    WriteText(project / "Project.snake", "");
    WriteText(ccscript / "shop.ccs", std::string(testsupport::kCcsShop));
    WriteText(ccscript / "inn.ccs", std::string(testsupport::kCcsInn));
    // CoilSnake does not compile a module in a subfolder: the project does
    // not open it, a user may open it alone.
    WriteText(ccscript / "town" / "inn.ccs", std::string(testsupport::kCcsInn));
    // The image goes in first and by the direct call, so the one request in the dialogs' record is
    // the one for the folder.
    window.OpenGivenFiles({image});
    dialogs.AnswerFolder(project);
    Click(window, "cmdOpenModules");
  }
};

// What tarvex-cli prints for `words`.
std::string TarvexCli(const std::vector<std::string>& words) {
  // Runs the whole command line, its parsing of arguments included. Only the standard output comes
  // back; the exit code and what went to err are dropped, so a refused call shows as a text that
  // does not match.
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  tarvexcli::RunTarvexCli(words, in, out, err);
  return out.str();
}

}  // namespace

// QtTest runs each private slot as a test of its own, in the order declared. A test that is
// defined below but not declared here does not compile, and one declared outside the slots is not
// run.
class FrmVesplinScriptTest : public QObject {
  Q_OBJECT

 private slots:
  void OpensTheImageAndScriptsAndListsRefusedLines();
  void RefusesOrAsksAboutImagesAsTheCommandLineDoes();
  void UsageEqualsTheCommandLine();
  void ProposalEqualsTheCommandLineFit();
  void SavedScriptIsWhatCompressWritesWithTheImageOnDisk();
  void KeepingAnEntryAsksForAnotherFit();
  void SearchLongerGoesOnFromTheShownProposal();
  void CancelOrCloseDuringAFitLeavesEverythingAsItWas();
  void ApplyWritesNothingWhenAnythingIsOff();
  void ApplyCopiesTheImageUnderAFreeNameFirst();
  void ApplyWithTheCopyUntickedWritesNoCopy();
  void AboutShowsItsOwnBoxWithVesplinsVersion();
  void MenusCarryTheCommandsWithTheirShortcuts();
  void CountsAreInTheSingularWhereThereIsOne();
  void ProposalShowsWhatTheOldAndNewTextsSave();
  void AFailingTemporaryFileIsSaidAndTheWindowGoesOn();
  void OpensCcsModulesAndDoesWithThemWhatTheCommandLineDoes();
  void SavesCompressedModulesOnlyOutsideTheirFolder();
  void RefusesModulesWithFaultsOrBesideScripts();
  void SavesACompressedProjectOnlyWhenAProjectIsOpen();
};

void FrmVesplinScriptTest::OpensTheImageAndScriptsAndListsRefusedLines() {
  TemporaryFolder folder;
  const auto image = Image().WriteTo(folder / "game.smc");
  const auto script = WriteText(folder / "script.txt", kScript);
  ScriptedDialogs dialogs;
  frmVesplinScript window(dialogs, gametext::OpenByteFile, {});
  QCOMPARE(window.windowTitle(), QString::fromLatin1(kTitle));
  // Nothing is open yet, so there is nothing to fit; the same button must be enabled at the end,
  // once image and script are both there.
  QVERIFY(!Control<QPushButton>(window, "cmdFit")->isEnabled());

  // Each answer is queued just before the click that uses it. An answer left over would be taken
  // by a later dialog of the same kind.
  dialogs.AnswerOpenFile(image);
  Click(window, "cmdOpenImage");
  dialogs.AnswerOpenFiles({script});
  Click(window, "cmdOpenFiles");
  QCOMPARE(dialogs.Requests().size(), std::size_t{2});
  // With nothing open the first dialog opens in the user's home; the next
  // one beside the image.
  QVERIFY(std::get<dialogs::OpenFileRequest>(dialogs.Requests()[0]) ==
          (dialogs::OpenFileRequest{"Open ROM Image", "SMC/SFC ROM (*.smc *.sfc)|*.smc;*.sfc",
                                    systemtext::HomeFolder()}));
  QVERIFY(
      std::get<ScriptedDialogs::OpenFilesRequest>(dialogs.Requests()[1]).request ==
      (dialogs::OpenFileRequest{
          "Open Scripts", "Text files (*.txt)|*.txt|CCScript modules (*.ccs)|*.ccs|All files (*)|*",
          folder.Path()}));

  // The refused line is listed with its place; the other four are used.
  const QString refused = Control<QPlainTextEdit>(window, "txtRefused")->toPlainText();
  // In "Café au lait" the refused character is the fourth, after C, a and f. It takes two bytes in
  // UTF-8, but the position counts characters; the 3 before it is the line's number in the file.
  QCOMPARE(refused, QString::fromStdString(systemtext::Utf8FromPath(script)) +
                        QStringLiteral(":3: Character \"\u00E9\" at position 4 has no game "
                                       "code.\n"));
  // The script has five lines and one is refused, which leaves four in the count.
  QVERIFY(Control<QLabel>(window, "lblFigures")->text().startsWith(QStringLiteral("4 lines, ")));
  // With the automatic format, a label whose text looks like markup would be drawn as rich text;
  // plain text shows it letter by letter.
  QCOMPARE(Control<QLabel>(window, "lblFigures")->textFormat(), Qt::PlainText);
  QVERIFY(Control<QPushButton>(window, "cmdFit")->isEnabled());
  QVERIFY(dialogs.Messages().empty());
  QVERIFY(dialogs.Unexpected().empty());
}

void FrmVesplinScriptTest::RefusesOrAsksAboutImagesAsTheCommandLineDoes() {
  TemporaryFolder folder;
  const auto script = WriteText(folder / "script.txt", kScript);
  const auto testByte = Image().TestByte(7).WriteTo(folder / "testbyte.smc");
  const auto otherTitle = Image().Title("MOTHER 2").WriteTo(folder / "other.smc");
  // Runs the same check on the file as the window has to, so that the expected words carry the
  // values found in this very image and need not be written out here.
  const auto check = [](const std::filesystem::path& image) {
    return gametext::CheckRomImage(*gametext::OpenByteFile(image, gametext::OpenMode::kRead));
  };
  // The question is put together from the same words as the command line uses, followed by what
  // only the window asks. The default answer expected with it is No, so a hasty Enter does not
  // load the image.
  const std::string otherTitleQuestion =
      housewords::OtherTitleWords(otherTitle, check(otherTitle)) + "\r\rLoad it anyway?";
  // Each row gives the files, the answers the user will give, the exact messages expected and
  // whether an image is open at the end. In the row with two images a single message is expected,
  // although one has the wrong test byte and the other another title: the count of images is
  // judged before their contents.
  const struct {
    const char* name;
    std::vector<std::filesystem::path> files;
    std::vector<Answer> answers;
    std::vector<Message> messages;
    bool opened;
  } cases[] = {
      {"the test byte refuses the image",
       {testByte, script},
       {},
       {{housewords::TestByteRefusalWords(testByte, check(testByte)), kTitle,
         MessageIcon::kCritical}},
       false},
      {"another title, not loaded",
       {otherTitle, script},
       {Answer::kNo},
       {{otherTitleQuestion, kTitle, MessageIcon::kCritical, MessageButtons::kYesNo, Answer::kNo}},
       false},
      {"another title, loaded anyway",
       {script, otherTitle},
       {Answer::kYes},
       {{otherTitleQuestion, kTitle, MessageIcon::kCritical, MessageButtons::kYesNo, Answer::kNo}},
       true},
      {"two images",
       {otherTitle, script, testByte},
       {},
       {{housewords::FileNameWords(otherTitle) + " and " + housewords::FileNameWords(testByte) +
             " both have the size of a ROM image; open one image at a time.",
         kTitle, MessageIcon::kCritical}},
       false},
      {"a missing image is named as missing, not as a script",
       {folder / "nothere.smc", folder.Path()},
       {},
       {{housewords::FileNameWords(folder / "nothere.smc") +
             " does not exist: no file or folder has that name. Nothing was opened.",
         kTitle, MessageIcon::kCritical}},
       false},
  };
  for (const auto& c : cases) {
    ScriptedDialogs dialogs;
    for (const Answer answer : c.answers) {
      dialogs.AnswerMessage(answer);
    }
    // A new window and new dialogs for each case keep an open image or an unused answer from
    // reaching the next one.
    frmVesplinScript window(dialogs, gametext::OpenByteFile, {});
    window.OpenGivenFiles(c.files);
    // The whole list is compared, so one message too many, another icon or another default button
    // fails as surely as a wrong text.
    QVERIFY2(dialogs.Messages() == c.messages, c.name);
    // The usage table has its rows only while an image is open, which makes the row count a simple
    // sign of whether the image was taken.
    QVERIFY2(Control<QTableView>(window, "grdUsage")->model()->rowCount() == (c.opened ? 767 : 0),
             c.name);
    QVERIFY2(dialogs.Unexpected().empty(), c.name);
  }
}

void FrmVesplinScriptTest::UsageEqualsTheCommandLine() {
  Opened opened;
  for (const bool shortest : {true, false}) {
    // Index 0 is the encoding with the fewest bytes and index 1 the greedy one. A change of index
    // makes the window count again before the call returns, so the table can be read on the next
    // line without waiting.
    Control<QComboBox>(opened.window, "cboEncoding")->setCurrentIndex(shortest ? 0 : 1);
    const std::string expected = UsageOnTheCommandLine(opened, shortest);
    const std::string rows = ShownRows(opened.window);
    // The command line prints the rows first and the figures after them. The window's rows must
    // equal the beginning of that text, and what is left over is the figures line.
    QCOMPARE(rows, expected.substr(0, rows.size()));
    // The figures line: "4 lines, 170 characters, 140 bytes encoded, ...".
    const std::string figures = expected.substr(rows.size());
    // The two lines agree only as far as the number of bytes. The search finds " bytes", and its 6
    // characters are added to keep the word: "4 lines, 170 characters, 140 bytes encoded" is cut
    // to "4 lines, 170 characters, 140 bytes", and the window's own words follow.
    const std::string upToBytes = figures.substr(0, figures.find(" bytes") + 6);
    QVERIFY2(Control<QLabel>(opened.window, "lblFigures")
                 ->text()
                 .startsWith(QString::fromStdString(upToBytes + " with the image's dictionary (" +
                                                    (shortest ? "fewest bytes" : "greedy"))),
             figures.c_str());
  }

  // Numbers sort as numbers, and the filter finds a code or a text.
  QTableView* table = Control<QTableView>(opened.window, "grdUsage");
  // Sorted as texts in descending order, "9" would come before "10"; the checks below hold only if
  // the column is compared by value.
  table->sortByColumn(3, Qt::DescendingOrder);
  // Reads through the model in its present order, so the same row number means another entry after
  // each sort or filter.
  const auto saved = [&](int row) { return table->model()->index(row, 3).data().toLongLong(); };
  QVERIFY(saved(0) >= saved(1) && saved(1) >= saved(766));
  // Square brackets have a meaning of their own in a regular expression. The filter must take them
  // as plain characters to find just the one code.
  Control<QLineEdit>(opened.window, "txtFilter")->setText(QStringLiteral("[15 02]"));
  QCOMPARE(table->model()->rowCount(), 1);
  // The text is shown in quotes, and the filter sees it so. With both quotes and both blanks
  // typed, only the entry that is exactly " the " is left, not one that merely contains it.
  Control<QLineEdit>(opened.window, "txtFilter")->setText(QStringLiteral("\" the \""));
  QCOMPARE(table->model()->rowCount(), 1);
}

void FrmVesplinScriptTest::ProposalEqualsTheCommandLineFit() {
  for (const bool greedy : {false, true}) {
    Opened opened;
    // Chosen before the fit starts, because the encoding decides how the fit counts and so what it
    // proposes. The command line gets the same choice as its greedy flag.
    Control<QComboBox>(opened.window, "cboEncoding")->setCurrentIndex(greedy ? 1 : 0);
    opened.FitAndWait();
    QVERIFY(ProposalRows(opened.window) > 0);
    QVERIFY(Control<QPushButton>(opened.window, "cmdApply")->isEnabled());

    const auto list = opened.folder / "proposal.txt";
    const auto table = opened.folder / "proposal.tbl";
    // The same proposal is saved twice, first as a list and then as a table, and each file is
    // compared with the matching form of the command's output.
    opened.dialogs.AnswerSaveFile(list);
    Click(opened.window, "cmdSaveList");
    opened.dialogs.AnswerSaveFile(table);
    Click(opened.window, "cmdSaveTable");
    const std::string fitted = FitOnTheCommandLine(opened, greedy, false);
    QCOMPARE(ReadText(list), fitted);
    // The list has one line for each proposed entry, so its line ends must be as many as the rows
    // shown.
    QCOMPARE(static_cast<std::size_t>(ProposalRows(opened.window)),
             static_cast<std::size_t>(std::count(fitted.begin(), fitted.end(), '\n')));
    QCOMPARE(ReadText(table), FitOnTheCommandLine(opened, greedy, true));
    QVERIFY(opened.dialogs.Messages().empty());
    QVERIFY(opened.dialogs.Unexpected().empty());
  }
}

void FrmVesplinScriptTest::SavedScriptIsWhatCompressWritesWithTheImageOnDisk() {
  for (const bool greedy : {false, true}) {
    Opened opened;
    Control<QComboBox>(opened.window, "cboEncoding")->setCurrentIndex(greedy ? 1 : 0);
    // Another program saves the image after it was opened: the game reads
    // what is on disk, so that is the dictionary the saved script is for.
    Image().EntryText(3, "Would you like").WriteTo(opened.image);
    const auto saved = opened.folder / "compressed.txt";
    opened.dialogs.AnswerSaveFile(saved);
    Click(opened.window, "cmdSaveCompressed");

    // The command reads the image again from disk, after entry 3 was changed there. The window can
    // only give the same output if it does so too and does not use the dictionary it read on
    // opening.
    std::vector<std::string> words = {"compress", "--codes", "--rom",
                                      systemtext::Utf8FromPath(opened.image)};
    // The command line is greedy unless told otherwise, whereas the window's first choice is the
    // fewest bytes; the option is therefore added for the case that is not greedy.
    if (!greedy) {
      words.push_back("--shortest");
    }
    // The script goes in by standard input, since no file is named among the words. It has the
    // same bytes as the file the window opened.
    std::istringstream in(kScript);
    std::ostringstream out;
    std::ostringstream err;
    // The result is 1 and not 0 even though the output is there to compare: a line of the script
    // is refused in this run.
    QCOMPARE(tarvexcli::RunTarvexCli(words, in, out, err), 1);
    QCOMPARE(ReadText(saved), out.str());
    // Entry 3 has the code [15 03] and did not hold this text when the image was opened, so
    // finding the code shows that the newer dictionary was used.
    QVERIFY(out.str().find("[15 03]") != std::string::npos);

    const std::vector<Message> messages = opened.dialogs.Messages();
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages[0].icon, MessageIcon::kInformation);
    // The message names both files, the encoding and the refused line, so the user learns that a
    // line of the saved script is empty.
    QCOMPARE(messages[0].text, housewords::FileNameWords(saved) + ": " +
                                   housewords::FileNameWords(opened.script) + " compressed (" +
                                   (greedy ? "greedy" : "fewest bytes") +
                                   "), 1 line refused and written empty.");
    QVERIFY(opened.dialogs.Unexpected().empty());
  }
}

void FrmVesplinScriptTest::KeepingAnEntryAsksForAnotherFit() {
  Opened opened;
  opened.FitAndWait();
  QAbstractItemModel* proposal = Proposal(opened.window);
  // The code is noted now because the rows are filled anew by the next fit, and row 0 will then be
  // another entry.
  const QString keptCode = proposal->index(0, 1).data().toString();
  // setData with the check-state role is the way a click in the table takes as well, so this ticks
  // the box as a user would.
  QVERIFY(proposal->setData(proposal->index(0, 0), Qt::Checked, Qt::CheckStateRole));
  QCOMPARE(proposal->index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
  // A ticked entry is to keep its old text, yet the proposal shown would replace it. Apply stays
  // disabled until the ticks and the proposal agree again.
  QVERIFY(!Control<QPushButton>(opened.window, "cmdApply")->isEnabled());
  // Unticked again, Apply may write the proposal as it stands.
  QVERIFY(proposal->setData(proposal->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
  QVERIFY(Control<QPushButton>(opened.window, "cmdApply")->isEnabled());
  QVERIFY(proposal->setData(proposal->index(0, 0), Qt::Checked, Qt::CheckStateRole));

  Click(opened.window, "cmdFitAgain");
  QTRY_VERIFY_WITH_TIMEOUT(!opened.window.IsFitting(), 60000);
  QVERIFY(Control<QPushButton>(opened.window, "cmdApply")->isEnabled());
  // The kept entry is no longer proposed, so it has no row left to carry a tick. The rows that are
  // there begin unticked, and Apply is enabled again.
  for (int row = 0; row < proposal->rowCount(); ++row) {
    QVERIFY(proposal->index(row, 1).data().toString() != keptCode);
    QCOMPARE(proposal->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(),
             Qt::Unchecked);
  }
  // With its row gone, the summary is where the user can still see which entry was kept.
  QVERIFY(Control<QLabel>(opened.window, "lblSummary")->text().contains(keptCode));
}

// The two sizes of the summary's "Fewest bytes" sentence: with the image's
// dictionary and with the proposal.
std::pair<long long, long long> FewestBytes(frmVesplinScript& window) {
  // The pattern is compiled once and shared by later calls. It follows the label's wording to the
  // letter, so a change of that sentence in the window has to be made here as well.
  static const QRegularExpression sentence(
      QStringLiteral("Fewest bytes: (\\d+) bytes with the image's dictionary, (\\d+) with the "
                     "proposal\\."));
  const QRegularExpressionMatch match =
      sentence.match(Control<QLabel>(window, "lblSummary")->text());
  // Ends the run, because sizes made up in place of the missing ones could let a comparison pass.
  if (!match.hasMatch()) {
    qFatal("no sizes in the summary");
  }
  return {match.captured(1).toLongLong(), match.captured(2).toLongLong()};
}

// Each row of the proposal: its code and its new text.
std::vector<std::pair<QString, QString>> ProposedTexts(frmVesplinScript& window) {
  std::vector<std::pair<QString, QString>> texts;
  const QAbstractItemModel* model = Proposal(window);
  for (int row = 0; row < model->rowCount(); ++row) {
    // Column 1 is the code and column 4 the new text. The tick and the savings are left out, so
    // two lists are equal when the proposals are, whatever is ticked.
    texts.emplace_back(model->index(row, 1).data().toString(),
                       model->index(row, 4).data().toString());
  }
  return texts;
}

void FrmVesplinScriptTest::SearchLongerGoesOnFromTheShownProposal() {
  Opened opened;
  QPushButton* search = Control<QPushButton>(opened.window, "cmdSearchLonger");
  // There has to be a proposal to start from, so the button is off until the first fit is done.
  QVERIFY(!search->isEnabled());
  opened.FitAndWait();
  QVERIFY(search->isEnabled());
  const auto fitted = FewestBytes(opened.window);

  // Nothing ticked: never larger than the proposal shown, against the same
  // dictionary of the image.
  Click(opened.window, "cmdSearchLonger");
  // The event loop does not run between the click and these checks, so they see the window while
  // it is still busy: only Cancel is of use, and a second fit cannot be started.
  QVERIFY(opened.window.IsFitting());
  QVERIFY(!search->isEnabled());
  QVERIFY(!Control<QPushButton>(opened.window, "cmdFit")->isEnabled());
  QVERIFY(Control<QPushButton>(opened.window, "cmdCancel")->isEnabled());
  QTRY_VERIFY_WITH_TIMEOUT(!opened.window.IsFitting(), 60000);
  const auto longer = FewestBytes(opened.window);
  // The first size is that of the script with the image's own dictionary, which a search does not
  // touch. Were it to change, the two second sizes could not be compared.
  QCOMPARE(longer.first, fitted.first);
  // Equal is allowed, as a longer search may find nothing better than the proposal it began with.
  QVERIFY(longer.second <= fitted.second);
  QVERIFY(ProposalRows(opened.window) > 0);
  QVERIFY(Control<QPushButton>(opened.window, "cmdApply")->isEnabled());

  // Cancelled, it leaves the proposal shown and its tick.
  QAbstractItemModel* proposal = Proposal(opened.window);
  const QString keptCode = proposal->index(0, 1).data().toString();
  QVERIFY(proposal->setData(proposal->index(0, 0), Qt::Checked, Qt::CheckStateRole));
  // Taken after the tick and before the search, so that the checks after Cancel compare with the
  // state the user last saw.
  const QString summary = Control<QLabel>(opened.window, "lblSummary")->text();
  const auto texts = ProposedTexts(opened.window);
  Click(opened.window, "cmdSearchLonger");
  // No waiting is needed: Cancel has to end the fitting state before the click returns.
  Click(opened.window, "cmdCancel");
  QVERIFY(!opened.window.IsFitting());
  QTest::qWait(250);  // a result that was on its way must not show
  QCOMPARE(Control<QLabel>(opened.window, "lblSummary")->text(), summary);
  QVERIFY(ProposedTexts(opened.window) == texts);
  QCOMPARE(proposal->index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
  QVERIFY(search->isEnabled());

  // The ticked entry is kept as it is in the image.
  Click(opened.window, "cmdSearchLonger");
  QTRY_VERIFY_WITH_TIMEOUT(!opened.window.IsFitting(), 60000);
  // The tick survived the cancelled search, so this one runs with it: the entry may not be
  // proposed with a new text, and the summary names it instead.
  for (const auto& [code, text] : ProposedTexts(opened.window)) {
    QVERIFY(code != keptCode);
  }
  QVERIFY(Control<QLabel>(opened.window, "lblSummary")->text().contains(keptCode));
  QCOMPARE(FewestBytes(opened.window).first, fitted.first);
  QVERIFY(opened.dialogs.Messages().empty());
  QVERIFY(opened.dialogs.Unexpected().empty());
}

void FrmVesplinScriptTest::CancelOrCloseDuringAFitLeavesEverythingAsItWas() {
  // Cancelling and closing must have the same effect, so both go through the same checks. The
  // window is a member of the fixture and is only hidden by close(), which is why it can still be
  // asked about its state.
  for (const bool close : {false, true}) {
    Opened opened;
    // Image and usage rows are noted before the fit, to show afterwards that neither the file nor
    // the table was changed by it.
    const std::vector<std::uint8_t> image = ReadWholeFile(opened.image);
    const std::string rows = ShownRows(opened.window);
    Click(opened.window, "cmdFit");
    QVERIFY(opened.window.IsFitting());
    QVERIFY(Control<QPushButton>(opened.window, "cmdCancel")->isEnabled());
    // Another image must not be opened while the fit is still working on this one.
    QVERIFY(!Control<QPushButton>(opened.window, "cmdOpenImage")->isEnabled());
    if (close) {
      opened.window.close();
    } else {
      Click(opened.window, "cmdCancel");
    }
    QVERIFY(!opened.window.IsFitting());
    QTest::qWait(250);  // a result that was on its way must not show
    // No fit has been finished in this window, so everything that needs a proposal has to be as it
    // was before the click: no rows, and nothing to apply or save.
    QCOMPARE(ProposalRows(opened.window), 0);
    QVERIFY(!Control<QPushButton>(opened.window, "cmdApply")->isEnabled());
    QVERIFY(!Control<QPushButton>(opened.window, "cmdSaveList")->isEnabled());
    QCOMPARE(ShownRows(opened.window), rows);
    QVERIFY(ReadWholeFile(opened.image) == image);
    QVERIFY(opened.dialogs.Messages().empty());
  }
}

void FrmVesplinScriptTest::ApplyWritesNothingWhenAnythingIsOff() {
  // The words of each case, given the image's name and the proposal's size.
  using Words = std::string (*)(const std::string& image, std::size_t entries);
  // Each row names the faults to bring about and a function for the expected words. A function is
  // needed because the image's name and the number of entries are known only once the case runs.
  const struct {
    const char* name;
    scriptwindow::Faults faults;
    bool changeImage;  // another program saves the image after the fit
    Words words;
  } cases[] = {
      {"the image changed under the fit",
       {},
       true,
       [](const std::string&, std::size_t) -> std::string {
         // The fit had seen another text in entry 3, whose code is [15 03]. The difference is
         // found before anything is written, so there is nothing to put back.
         return "Entry [15 03] of the image's dictionary is no longer what the fit saw, so the "
                "image was changed after the fit; fit again. Nothing was written.";
       }},
      // Half of the first entry's bytes land before the write fails.
      {"a write fails",
       {1, 0, false},
       false,
       [](const std::string& image, std::size_t) -> std::string {
         // One entry counts as written although the write broke off within it: its first bytes may
         // have changed, so it needs its old bytes back like a complete one.
         return image +
                ": error 28: No space left on device\rThe 1 entry written so far got its old "
                "bytes back, so the image is as it was.";
       }},
      {"the flush fails",
       {0, 1, false},
       false,
       [](const std::string& image, std::size_t entries) -> std::string {
         // A flush comes after the last write, so by then all the entries are in the file and the
         // count is the whole proposal.
         return image + ": error 28: No space left on device\rThe " + std::to_string(entries) +
                " entries written so far got their old bytes back, so the image is as it was.";
       }},
  };
  for (const auto& c : cases) {
    // The faults apply only to files opened for reading and writing. Opening the image and fitting
    // to it go on undisturbed, and the failure first shows when Apply writes.
    Opened opened(scriptwindow::OpenerFaultingIn(gametext::OpenMode::kReadWrite, c.faults));
    opened.FitAndWait();
    const auto entries = static_cast<std::size_t>(ProposalRows(opened.window));
    // The flush case expects the plural "entries", which would be wrong for a proposal of one.
    QVERIFY2(entries > 1, c.name);
    if (c.changeImage) {
      Image().EntryText(3, "XX").WriteTo(opened.image);
    }
    // Taken after the other program's change, so the first case also checks that this change is
    // still there and was not undone along with the rest.
    const std::vector<std::uint8_t> before = ReadWholeFile(opened.image);
    opened.dialogs.AnswerMessage(Answer::kYes);
    Click(opened.window, "cmdApply");
    const std::vector<Message> messages = opened.dialogs.Messages();
    // The first message is the question that was answered with Yes, the second the failure. Its
    // text is compared as a whole, since it tells the user what state the image is in.
    QVERIFY2(messages.size() == 2, c.name);
    QCOMPARE(messages[1].icon, MessageIcon::kCritical);
    const std::string expected = c.words(housewords::FileNameWords(opened.image), entries);
    QVERIFY2(messages[1].text == expected,
             (std::string(c.name) + ": " + messages[1].text + "\nnot as expected:\n" + expected)
                 .c_str());
    QVERIFY2(ReadWholeFile(opened.image) == before, c.name);
    // Only the case with the changed image demands that there be no copy. In the other two the
    // condition holds either way, because a copy may well have been made before the write failed.
    QVERIFY2(!std::filesystem::exists(opened.folder / "game.smc.bak") || !c.changeImage, c.name);
  }
}

void FrmVesplinScriptTest::ApplyCopiesTheImageUnderAFreeNameFirst() {
  // The number in the name goes up until a name is free: with game.smc.bak and game.smc.1.bak
  // there, the next copy is game.smc.2.bak.
  const struct {
    const char* name;
    std::vector<const char*> copiesBefore;
    const char* copy;
  } cases[] = {
      {"no copy yet", {}, "game.smc.bak"},
      {"one copy already", {"game.smc.bak"}, "game.smc.1.bak"},
      {"two copies already", {"game.smc.bak", "game.smc.1.bak"}, "game.smc.2.bak"},
  };
  for (const auto& c : cases) {
    Opened opened;
    for (const char* copy : c.copiesBefore) {
      // The short content is unlike any image, so a copy written over an older one is noticed
      // below.
      testsupport::WriteWholeFile(opened.folder / copy, {'o', 'l', 'd'});
    }
    const std::vector<std::uint8_t> before = ReadWholeFile(opened.image);
    opened.FitAndWait();
    const auto entries = static_cast<std::size_t>(ProposalRows(opened.window));
    // Worked out before Apply, while the old dictionary is still on disk; afterwards the command
    // would start from the new one.
    const std::string proposal = FitOnTheCommandLine(opened, false, false);
    const std::string rowsBefore = ShownRows(opened.window);

    opened.dialogs.AnswerMessage(Answer::kYes);
    Click(opened.window, "cmdApply");
    const std::string image = housewords::FileNameWords(opened.image);
    // Both messages are spelled out in full, since the question must warn about texts compressed
    // with the old dictionary and the report must name the copy. No is the default answer, as Yes
    // changes the image.
    const std::vector<Message> expected{
        {"Write the " + std::to_string(entries) + " entries of the proposal into " + image +
             "?\r\rEvery text compressed with the old dictionary must be compressed again.",
         kTitle, MessageIcon::kNone, MessageButtons::kYesNo, Answer::kNo},
        {std::to_string(entries) + " entries written into " + image +
             ".\rThe image was first copied to " +
             housewords::FileNameWords(opened.folder / c.copy) + ".",
         kTitle, MessageIcon::kInformation},
    };
    QVERIFY2(opened.dialogs.Messages() == expected, c.name);
    // The copy must hold the image as it was before Apply, so it has to be made before the first
    // entry is written.
    QVERIFY2(ReadWholeFile(opened.folder / c.copy) == before, c.name);
    for (const char* copy : c.copiesBefore) {
      QVERIFY2(ReadText(opened.folder / copy) == "old", c.name);
    }
    // The proposal is in the image: a fit on it proposes something else.
    QCOMPARE(ProposalRows(opened.window), 0);
    QVERIFY2(FitOnTheCommandLine(opened, false, false) != proposal, c.name);
    // The window shows the image as it is now: its usage and figures are what
    // the command line counts with the dictionary on disk, no longer the old one.
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    tarvexcli::RunTarvexCli(
        {"usage", "--codes", "--shortest", "--rom", systemtext::Utf8FromPath(opened.image),
         systemtext::Utf8FromPath(opened.script)},
        in, out, err);
    // This usage is counted with the dictionary on disk. The helper that uses the builder's table
    // would still count with the old one here.
    const std::string usage = out.str();
    const std::string rows = ShownRows(opened.window);
    QCOMPARE(Control<QTableView>(opened.window, "grdUsage")->model()->rowCount(), 767);
    // Guards the next check: the rows must not only match the command line but also differ from
    // those shown before Apply, or the window was not brought up to date.
    QVERIFY2(rows != rowsBefore, c.name);
    QCOMPARE(rows, usage.substr(0, rows.size()));
    const std::string figures = usage.substr(rows.size());
    QVERIFY2(Control<QLabel>(opened.window, "lblFigures")
                 ->text()
                 .startsWith(QString::fromStdString(figures.substr(0, figures.find(" bytes") + 6) +
                                                    " with the image's dictionary (fewest bytes")),
             figures.c_str());
  }
}

void FrmVesplinScriptTest::ApplyWithTheCopyUntickedWritesNoCopy() {
  Opened opened;
  const std::vector<std::uint8_t> before = ReadWholeFile(opened.image);
  opened.FitAndWait();
  auto* saveCopy = Control<QCheckBox>(opened.window, "chkSaveCopy");
  // The copy is made unless the user says otherwise, so the box has to start ticked; one click
  // then clears it.
  QVERIFY(saveCopy->isChecked());
  saveCopy->click();
  QVERIFY(!saveCopy->isChecked());
  opened.dialogs.AnswerMessage(Answer::kYes);
  Click(opened.window, "cmdApply");
  QVERIFY(!std::filesystem::exists(opened.folder / "game.smc.bak"));
  // The image must have changed, or a missing copy would prove nothing: an Apply that did not run
  // leaves none either.
  QVERIFY(ReadWholeFile(opened.image) != before);
  const std::vector<Message> messages = opened.dialogs.Messages();
  QCOMPARE(messages.size(), std::size_t{2});
  // The report must not speak of a copy that was not made.
  QVERIFY2(messages.back().text.find("copied") == std::string::npos, messages.back().text.c_str());
}

void FrmVesplinScriptTest::AboutShowsItsOwnBoxWithVesplinsVersion() {
  ScriptedDialogs dialogs;
  frmVesplinScript window(dialogs, gametext::OpenByteFile, {});
  // Keys are delivered to the active window, so it has to be shown and active before one is sent.
  QVERIFY(testsupport::ShowActive(window));
  std::vector<QString> seen;
  bool modal = false;
  // Set up before the key is pressed, because a modal box can hold up the call that opens it; what
  // is to be read from the box and the closing of it must be waiting by then. The values go into
  // local variables and are checked once the box is gone.
  testsupport::WhenOpen<about::frmAbout>([&](about::frmAbout* box) {
    for (const char* label : {"lblTitle", "lblVersion", "lblDescription", "lblDisclaimer"}) {
      seen.push_back(testsupport::Label(*box, label)->text());
    }
    seen.push_back(box->windowTitle());
    modal = box->isModal();
    QVERIFY(testsupport::Button(*box, "cmdSysInfo")->isVisible());
    box->reject();
  });
  QTest::keyClick(&window, Qt::Key_U, Qt::AltModifier);
  // Four labels and the window's title make five. Waiting for that count lets the box open at its
  // own time, and the indexes below follow the order in which the texts were added.
  QTRY_COMPARE(seen.size(), std::size_t{5});
  QCOMPARE(seen[0], QStringLiteral("Vesplin Script"));
  // The version is a string literal set by the build and joined to the word before it at compile
  // time, so the test needs no change for a new version.
  QCOMPARE(seen[1], QStringLiteral("Version " VESPLIN_VERSION_TEXT));
  QCOMPARE(seen[2], QStringLiteral("This fits the dictionary to a whole script and writes it into "
                                   "the ROM image."));
  QCOMPARE(seen[3], QStringLiteral("Warning: keep the copy it saves."));
  QCOMPARE(seen[4], QStringLiteral("About Vesplin Script"));
  QVERIFY(modal);
  QVERIFY(dialogs.Unexpected().empty());
}

void FrmVesplinScriptTest::MenusCarryTheCommandsWithTheirShortcuts() {
  Opened opened;
  QVERIFY(testsupport::ShowActive(opened.window));
  // The texts include the ampersands that mark the menu letters. An empty key sequence states that
  // the action has no shortcut, so one added by mistake is found too.
  const struct {
    const char* name;
    const char* text;
    QKeySequence keys;
  } actions[] = {
      {"mnuOpenImage", "Open &image...", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {"mnuOpenFiles", "Open &scripts...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
      {"mnuOpenModules", "Open CCScript &folder...", QKeySequence()},
      {"mnuSaveCompressed", "Save &compressed scripts...", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"mnuSaveProject", "Save compressed pro&ject...", QKeySequence()},
      {"mnuSaveProposal", "Save &proposal...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {"mnuQuit", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {"mnuHelp", "Vesplin Script &Help", QKeySequence(Qt::Key_F1)},
      {"mnuAbout", "&About", QKeySequence()},
  };
  for (const auto& action : actions) {
    const QAction* found = opened.window.findChild<QAction*>(QString::fromLatin1(action.name));
    QVERIFY2(found != nullptr, action.name);
    QCOMPARE(found->text(), QString::fromLatin1(action.text));
    QCOMPARE(found->shortcut(), action.keys);
  }

  // The keys reach the commands wherever the focus is.
  Control<QLineEdit>(opened.window, "txtFilter")->setFocus();
  // No file chosen stands for a cancelled dialog. Each command then stops after asking, which is
  // enough to show that its key reached it, and the files opened before stay open.
  opened.dialogs.AnswerOpenFile(std::nullopt);
  QTest::keyClick(&opened.window, Qt::Key_O, Qt::ControlModifier);
  opened.dialogs.AnswerOpenFiles({});
  QTest::keyClick(&opened.window, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
  opened.dialogs.AnswerSaveFile(std::nullopt);
  QTest::keyClick(&opened.window, Qt::Key_S, Qt::ControlModifier);
  // No fit yet: there is no proposal to save, and the key asks nothing.
  QTest::keyClick(&opened.window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  const std::vector<ScriptedDialogs::Request> asked = opened.dialogs.Requests();
  // Four keys were pressed but three dialogs asked: open image, open scripts and save the
  // compressed script. Save proposal has nothing to save yet.
  QCOMPARE(asked.size(), std::size_t{3});
  QCOMPARE(std::get<dialogs::OpenFileRequest>(asked[0]).title, std::string("Open ROM Image"));
  QCOMPARE(std::get<ScriptedDialogs::OpenFilesRequest>(asked[1]).request.title,
           std::string("Open Scripts"));
  QCOMPARE(std::get<ScriptedDialogs::SaveFileRequest>(asked[2]).request.title,
           std::string("Save Compressed script.txt"));

  // After a fit, Save proposal saves a list, or a table under a table's name.
  opened.FitAndWait();
  // One menu command covers both forms, and the ending of the chosen name decides: menu.txt gets
  // the list, menu.tbl the table.
  const auto list = opened.folder / "menu.txt";
  const auto table = opened.folder / "menu.tbl";
  opened.dialogs.AnswerSaveFile(list);
  QTest::keyClick(&opened.window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  opened.dialogs.AnswerSaveFile(table);
  QTest::keyClick(&opened.window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(ReadText(list), FitOnTheCommandLine(opened, false, false));
  QCOMPARE(ReadText(table), FitOnTheCommandLine(opened, false, true));

  // F1 shows the help in a plain-text box; About stays in the Help menu.
  QString helpShown;
  // Waiting for the box is arranged before F1 is sent. The text is copied out while the box
  // exists, as the pointer is of no use after Escape has closed it.
  testsupport::WhenOpen<scriptwindow::frmVesplinScriptHelp>(
      [&](scriptwindow::frmVesplinScriptHelp* help) {
        const auto* text = help->findChild<QPlainTextEdit*>(QStringLiteral("txtHelp"));
        QVERIFY(text != nullptr && text->isReadOnly());
        helpShown = text->toPlainText();
        QTest::keyClick(help, Qt::Key_Escape);
      });
  QTest::keyClick(&opened.window, Qt::Key_F1);
  QTRY_VERIFY(!helpShown.isEmpty());
  // The box must show the text of the help function unchanged, line breaks included.
  QCOMPARE(helpShown.toStdString(), scriptwindow::VesplinScriptHelpText());
  QVERIFY(helpShown.contains(QStringLiteral("README")));
  // Closing a box does not make the window active at once on every desktop, so this is done again
  // before further keys are sent.
  QVERIFY(testsupport::ShowActive(opened.window));
  bool aboutShown = false;
  testsupport::WhenOpen<about::frmAbout>([&](about::frmAbout* box) {
    aboutShown = true;
    box->reject();
  });
  // Triggers the action itself and not a key, as About has no shortcut; this checks the menu's own
  // connection to the box.
  opened.window.findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
  QTRY_VERIFY(aboutShown);
  QVERIFY(testsupport::ShowActive(opened.window));
  QTest::keyClick(&opened.window, Qt::Key_Q, Qt::ControlModifier);
  // Quit closes the window, and the object lives on in the fixture, so being hidden is the sign to
  // wait for.
  QTRY_VERIFY(!opened.window.isVisible());
  QVERIFY(opened.dialogs.Messages().empty());
  QVERIFY(opened.dialogs.Unexpected().empty());
}

void FrmVesplinScriptTest::CountsAreInTheSingularWhereThereIsOne() {
  Opened opened;
  // The only line has a character without a game code, so it is refused and none is left to count.
  // That gives the plural for 0, "0 lines", and the singular for the one refused, "1 line".
  const auto script = WriteText(opened.folder / "one.txt", "Caf\xC3\xA9\n");
  opened.window.OpenGivenFiles({script});
  const std::string figures = Control<QLabel>(opened.window, "lblFigures")->text().toStdString();
  // The image is still the one opened by the fixture; giving the window a script alone replaces
  // the scripts and nothing else.
  QVERIFY2(figures.starts_with("0 lines, 0 characters, 0 bytes with the image's dictionary "
                               "(fewest bytes), 767 entries never used, 1 line refused (below)"),
           figures.c_str());
  const auto word = WriteText(opened.folder / "word.txt", "A\n");
  opened.window.OpenGivenFiles({word});
  // One line with one letter makes all three counts 1. The text is compared to its end, so nothing
  // about refused lines may be left from the file before.
  QCOMPARE(Control<QLabel>(opened.window, "lblFigures")->text(),
           QStringLiteral("1 line, 1 character, 1 byte with the image's dictionary "
                          "(fewest bytes), 767 entries never used"));
}

void FrmVesplinScriptTest::ProposalShowsWhatTheOldAndNewTextsSave() {
  Opened opened;
  opened.FitAndWait();
  QAbstractItemModel* proposal = Proposal(opened.window);
  QCOMPARE(proposal->columnCount(), 6);
  // The order is that of the model's columns. Other tests reach cells by these numbers, 1 for the
  // code and 4 for the new text, so a column put in between would break them as well.
  const QStringList headers{QStringLiteral("Keep"),     QStringLiteral("Code"),
                            QStringLiteral("Old text"), QStringLiteral("Saves now"),
                            QStringLiteral("New text"), QStringLiteral("Would save")};
  for (int column = 0; column < 6; ++column) {
    QCOMPARE(proposal->headerData(column, Qt::Horizontal).toString(), headers[column]);
  }
  // Columns 3 and 5 are the two savings, whose short headers do not say what they are measured
  // against; their tooltips must not be empty.
  QVERIFY(!proposal->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
  QVERIFY(!proposal->headerData(5, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
  // What the old text saves is what the usage table says of its entry.
  const QAbstractItemModel* usage = Control<QTableView>(opened.window, "grdUsage")->model();
  QVERIFY(proposal->rowCount() > 0);
  std::int64_t newSaves = 0;
  for (int row = 0; row < proposal->rowCount(); ++row) {
    const QString code = proposal->index(row, 1).data().toString();
    // The two tables list different entries in orders of their own, so the usage row is found by
    // its code and not by its position.
    for (int at = 0; at < usage->rowCount(); ++at) {
      if (usage->index(at, 0).data().toString() == code) {
        QCOMPARE(proposal->index(row, 3).data().toString(), usage->index(at, 3).data().toString());
      }
    }
    // Only the sum is judged. A single new text may save little or nothing once the others are in
    // place beside it, and the fit is still worth having.
    newSaves += proposal->index(row, 5).data().toLongLong();
  }
  // The fit chose the new texts because they save something.
  QVERIFY(newSaves > 0);
}

void FrmVesplinScriptTest::AFailingTemporaryFileIsSaidAndTheWindowGoesOn() {
  TemporaryFolder folder;
  const auto image = Image().WriteTo(folder / "game.smc");
  // The line of 3000 letters is there for the fewest-bytes encoding, which needs its temporary
  // file for it.
  const auto script = WriteText(folder / "long.txt", "Hello\n" + std::string(3000, 'a') + "\n");
  // A switch shared with the encoders the window is given. It is off while the files are opened,
  // so that the first count succeeds, and is turned on later without making a new window.
  auto failing = std::make_shared<bool>(false);
  ScriptedDialogs dialogs;
  frmVesplinScript window(dialogs, gametext::OpenByteFile, {}, nullptr,
                          scriptjobs::EncodersWhoseSpillFails(failing));
  window.OpenGivenFiles({script, image});
  QVERIFY(dialogs.Messages().empty());

  *failing = true;
  const auto saved = folder / "compressed.txt";
  dialogs.AnswerSaveFile(saved);
  Click(window, "cmdSaveCompressed");
  // The expected text is built from the system's own number and message for a full disk, so the
  // test holds on platforms that word it differently.
  const std::string spill = "The temporary folder " +
                            housewords::FileNameWords(gametext::TemporaryFolder()) +
                            " cannot be used: error " + std::to_string(ENOSPC) + ": " +
                            std::generic_category().message(ENOSPC);
  const std::vector<Message> expected{
      {spill + "\rNothing more was saved.", kTitle, MessageIcon::kCritical}};
  QVERIFY(dialogs.Messages() == expected);
  // The failure must not leave a file behind, empty or half written, that could be taken for the
  // finished script.
  QVERIFY(!std::filesystem::exists(saved));

  // Counting again with fewest bytes fails the same way and says so; the
  // greedy encoding needs no temporary file, and the window goes on.
  dialogs.ClearRequests();
  Control<QCheckBox>(window, "chkCodes")->setChecked(false);
  // The earlier messages were cleared, so this one comes from the new count that the check box set
  // off. It ends without "Nothing more was saved", as nothing was being saved.
  QCOMPARE(dialogs.Messages().size(), std::size_t{1});
  QCOMPARE(dialogs.Messages()[0].text, spill);
  Control<QComboBox>(window, "cboEncoding")->setCurrentIndex(1);
  // The spill is still set to fail here. The count succeeds because the greedy encoding does
  // without the file, and the message count below shows that no further failure was reported.
  QVERIFY(Control<QLabel>(window, "lblFigures")->text().startsWith(QStringLiteral("2 lines")));
  QVERIFY(Control<QPushButton>(window, "cmdFit")->isEnabled());
  QCOMPARE(dialogs.Messages().size(), std::size_t{1});
  QVERIFY(dialogs.Unexpected().empty());
}

void FrmVesplinScriptTest::OpensCcsModulesAndDoesWithThemWhatTheCommandLineDoes() {
  OpenedProject opened;
  QVERIFY(opened.dialogs.Messages().empty());
  QCOMPARE(opened.dialogs.Requests().size(), std::size_t{1});
  // The button for modules asks for a folder and not for files, so that a whole project can be
  // opened by one answer.
  QVERIFY(std::holds_alternative<ScriptedDialogs::FolderRequest>(opened.dialogs.Requests()[0]));
  QCOMPARE(std::get<ScriptedDialogs::FolderRequest>(opened.dialogs.Requests()[0]).title,
           std::string("Open CCScript Folder"));
  // Although the project folder was chosen, the label names the ccscript folder below it. The
  // count is 2 and not 3, as town/inn.ccs lies in a subfolder and is left out.
  QVERIFY(Control<QLabel>(opened.window, "lblFiles")
              ->text()
              .endsWith(QString::fromStdString("CCScript modules: 2 modules in " +
                                               systemtext::Utf8FromPath(opened.ccscript))));
  // The option concerns the codes in plain scripts, so with modules open it must not be offered.
  QVERIFY(!Control<QCheckBox>(opened.window, "chkCodes")->isEnabled());

  const std::string image = systemtext::Utf8FromPath(opened.image);
  const std::string project = systemtext::Utf8FromPath(opened.project);
  for (const bool shortest : {true, false}) {
    Control<QComboBox>(opened.window, "cboEncoding")->setCurrentIndex(shortest ? 0 : 1);
    std::vector<std::string> words = {"usage", "--ccs", "--rom", image, project};
    if (shortest) {
      words.push_back("--shortest");
    }
    const std::string expected = TarvexCli(words);
    const std::string rows = ShownRows(opened.window);
    QCOMPARE(rows, expected.substr(0, rows.size()));
    // "2 modules, 9 text strings, 250 characters, ..." on both.
    const std::string figures = expected.substr(rows.size());
    // Here the two lines agree up to the number of characters. The 11 added to the position is the
    // length of " characters" with its blank, so the word stays in the text that is compared.
    const std::string upToCharacters = figures.substr(0, figures.find(" characters") + 11);
    QVERIFY2(Control<QLabel>(opened.window, "lblFigures")
                 ->text()
                 .startsWith(QString::fromStdString(upToCharacters)),
             figures.c_str());
  }

  // The loop above ended with the greedy encoding. It is set back to the fewest bytes, because the
  // fit command below is run without its greedy option.
  Control<QComboBox>(opened.window, "cboEncoding")->setCurrentIndex(0);
  Click(opened.window, "cmdFit");
  QTRY_VERIFY_WITH_TIMEOUT(!opened.window.IsFitting(), 60000);
  const auto list = opened.folder / "proposal.txt";
  opened.dialogs.AnswerSaveFile(list);
  Click(opened.window, "cmdSaveList");
  QCOMPARE(ReadText(list), TarvexCli({"fit", "--ccs", "--rom", image, project}));
  QVERIFY(Control<QLabel>(opened.window, "lblSummary")
              ->text()
              .startsWith(QStringLiteral("Fitted to 2 modules, ")));
  QVERIFY(opened.dialogs.Messages().empty());
  QVERIFY(opened.dialogs.Unexpected().empty());
}

void FrmVesplinScriptTest::SavesCompressedModulesOnlyOutsideTheirFolder() {
  OpenedProject opened;
  // Greedy is chosen to match the compress command further down, which is run without --shortest.
  Control<QComboBox>(opened.window, "cboEncoding")->setCurrentIndex(1);
  // Another program saves the image after it was opened: the modules are
  // compressed for the dictionary on disk.
  Image().EntryText(3, " the night").WriteTo(opened.image);

  // The folder of the modules itself is chosen first. It has to be refused, since the compressed
  // modules would replace the sources they are made from.
  opened.dialogs.AnswerFolder(opened.ccscript);
  Click(opened.window, "cmdSaveCompressed");
  // This folder does not exist yet, so saving has to make it.
  const auto out = opened.folder / "out";
  opened.dialogs.AnswerFolder(out);
  Click(opened.window, "cmdSaveCompressed");
  const std::vector<Message> expected{
      {housewords::FileNameWords(opened.ccscript) +
           " is where the modules are, or lies within it: choose another folder for the "
           "compressed modules. Nothing was saved.",
       kTitle, MessageIcon::kCritical},
      {"2 modules compressed (greedy) and saved in " + housewords::FileNameWords(out) + ".", kTitle,
       MessageIcon::kInformation}};
  QCOMPARE(opened.dialogs.Messages(), expected);
  // The source must be untouched by both attempts, the refused one and the one that saved.
  QCOMPARE(ReadText(opened.ccscript / "shop.ccs"), std::string(testsupport::kCcsShop));

  const auto byCommandLine = opened.folder / "by-command-line";
  TarvexCli({"compress", "--ccs", "--rom", systemtext::Utf8FromPath(opened.image),
             systemtext::Utf8FromPath(opened.project), "--out",
             systemtext::Utf8FromPath(byCommandLine)});
  // Both folders were written from the same image on disk, so each module must be the same byte
  // for byte.
  for (const char* module : {"shop.ccs", "inn.ccs"}) {
    QCOMPARE(ReadText(out / module), ReadText(byCommandLine / module));
  }
  // Entry 3 got its text only after the image was opened. Its code in a saved module shows that
  // the dictionary was read from disk again.
  QVERIFY(ReadText(out / "inn.ccs").find("[15 03]") != std::string::npos);

  // Files already there are replaced only when the user says so.
  WriteText(out / "shop.ccs", "mine");
  opened.dialogs.ClearRequests();
  opened.dialogs.AnswerFolder(out);
  // Clearing the requests above also clears the messages, so after this refusal the question is
  // the only one in the list.
  opened.dialogs.AnswerMessage(Answer::kNo);
  Click(opened.window, "cmdSaveCompressed");
  QCOMPARE(opened.dialogs.Messages().size(), std::size_t{1});
  const Message question = opened.dialogs.Messages()[0];
  QCOMPARE(question.buttons, MessageButtons::kYesNo);
  QCOMPARE(question.defaultButton, Answer::kNo);
  // Both modules were saved in this folder before, so two names are taken: inn.ccs from that run
  // and shop.ccs, overwritten by the test with "mine".
  QVERIFY2(question.text.starts_with("2 files in " + housewords::FileNameWords(out) +
                                     " have the name of a compressed module: "),
           question.text.c_str());
  // After No the folder is left alone, so the user's own text is still there.
  QCOMPARE(ReadText(out / "shop.ccs"), std::string("mine"));
  QVERIFY(opened.dialogs.Unexpected().empty());
}

void FrmVesplinScriptTest::RefusesModulesWithFaultsOrBesideScripts() {
  OpenedProject opened;
  const auto bad = opened.folder / "bad";
  std::filesystem::create_directories(bad);
  WriteText(bad / "a.ccs", "\n\"@never closed\n");
  const auto empty = opened.folder / "empty";
  std::filesystem::create_directories(empty);
  const auto script = WriteText(opened.folder / "script.txt", kScript);

  opened.dialogs.AnswerFolder(bad);
  Click(opened.window, "cmdOpenModules");
  opened.dialogs.AnswerFolder(empty);
  Click(opened.window, "cmdOpenModules");
  // Scripts and modules are given together. The window must refuse the mixture as a whole and name
  // one file of each kind, so that the user sees what does not go together.
  opened.window.OpenGivenFiles({script, opened.ccscript / "shop.ccs"});
  const std::vector<Message> messages = opened.dialogs.Messages();
  QCOMPARE(messages.size(), std::size_t{3});
  QVERIFY2(messages[0].text.starts_with(systemtext::Utf8FromPath(bad / "a.ccs") + ":2: "),
           messages[0].text.c_str());
  // One faulty module keeps the whole folder from being opened, and the message has to say so
  // after naming the fault.
  QVERIFY2(messages[0].text.ends_with("\rNo module was opened."), messages[0].text.c_str());
  QCOMPARE(messages[1].text, "No CCScript module (.ccs file) was found in " +
                                 housewords::FileNameWords(empty) + ".\rNo module was opened.");
  QCOMPARE(messages[2].text, housewords::FileNameWords(script) + " is a script, " +
                                 housewords::FileNameWords(opened.ccscript / "shop.ccs") +
                                 " leads to CCScript modules: open scripts or modules, not both.");
  for (const Message& message : messages) {
    QCOMPARE(message.icon, MessageIcon::kCritical);
  }
  // What was open stays open.
  QVERIFY(Control<QLabel>(opened.window, "lblFiles")
              ->text()
              .endsWith(QStringLiteral("2 modules in ") +
                        QString::fromStdString(systemtext::Utf8FromPath(opened.ccscript))));

  // A module given alone, or chosen among the scripts, opens as a module.
  opened.window.OpenGivenFiles({opened.ccscript / "shop.ccs"});
  // This replaces the two modules open so far. The label counts what was opened, one module, even
  // though its folder holds another.
  QVERIFY(Control<QLabel>(opened.window, "lblFiles")
              ->text()
              .endsWith(QString::fromStdString("1 module in " +
                                               systemtext::Utf8FromPath(opened.ccscript))));
  // A module is chosen in the dialog for scripts this time and must still open as a module. It is
  // the one in the subfolder that opening the project leaves out.
  opened.dialogs.AnswerOpenFiles({opened.ccscript / "town" / "inn.ccs"});
  Click(opened.window, "cmdOpenFiles");
  QVERIFY(Control<QLabel>(opened.window, "lblFiles")
              ->text()
              .endsWith(QString::fromStdString(
                  "1 module in " + systemtext::Utf8FromPath(opened.ccscript / "town"))));
  // Still the three refusals from before: opening single modules gave no message.
  QCOMPARE(opened.dialogs.Messages().size(), std::size_t{3});
  QVERIFY(opened.dialogs.Unexpected().empty());
}

void FrmVesplinScriptTest::SavesACompressedProjectOnlyWhenAProjectIsOpen() {
  {
    // Plain scripts are open here, with an image, and yet there is no project to save. Both the
    // button and its menu action must be off, as the two are separate controls. The braces end
    // this window before the next is made.
    Opened scripts;
    QVERIFY(!Control<QPushButton>(scripts.window, "cmdSaveProject")->isEnabled());
    QVERIFY(!scripts.window.findChild<QAction*>(QStringLiteral("mnuSaveProject"))->isEnabled());
  }
  OpenedProject opened;
  QVERIFY(Control<QPushButton>(opened.window, "cmdSaveProject")->isEnabled());
  QVERIFY(opened.window.findChild<QAction*>(QStringLiteral("mnuSaveProject"))->isEnabled());
  const auto out = opened.folder / "build";
  opened.dialogs.AnswerFolder(out);
  Click(opened.window, "cmdSaveProject");
  const auto messages = opened.dialogs.Messages();
  QCOMPARE(messages.size(), std::size_t{1});
  // Searching backwards from position 0 can only match at the very start, so this tests how the
  // message begins and leaves out the figures that follow.
  QVERIFY2(messages[0].text.rfind("Packed ", 0) == 0, messages[0].text.c_str());
  QCOMPARE(messages[0].icon, MessageIcon::kInformation);
  // This module is not among the project's own. It has to be in the saved project for the new
  // dictionary to go along with the compressed texts.
  QVERIFY(std::filesystem::exists(out / "ccscript" / "dictionary.ccs"));
  // The open project is only read; the saved one is a separate folder, and the source module must
  // still be as the fixture wrote it.
  QCOMPARE(ReadText(opened.project / "ccscript" / "shop.ccs"), std::string(testsupport::kCcsShop));
  QVERIFY(opened.dialogs.Unexpected().empty());
}

// Supplies main with a QApplication, which the widgets need. The generated file is included below
// it because a class with Q_OBJECT that is defined in a source file has its meta-object code
// compiled along with it.
QTEST_MAIN(FrmVesplinScriptTest)
#include "frm_vesplin_script_test.moc"
