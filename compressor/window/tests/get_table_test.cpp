// SPDX-License-Identifier: GPL-3.0-or-later
// "Get Table" and "Clse Tbl", driven through the window's buttons.

// Windows has no effective user to change: the tests run as an ordinary one.
#ifndef _WIN32
#include <unistd.h>
#endif

#include <QtTest>
#include <cerrno>
#include <system_error>

#include "about/tests/support/no_sys_info.h"
#include "compressor/window/active_dictionary.h"
#include "compressor/window/frm_tarvex.h"
#include "dialogs/tests/support/scripted_dialogs.h"
#include "gametext/file_error.h"
#include "gametext/rom_layout.h"
#include "gametext/tests/support/folder_error.h"
#include "gametext/tests/support/recording_opener.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "windowkit/tests/support/window_test_support.h"

using dialogs::Answer;
using dialogs::Message;
using dialogs::MessageButtons;
using dialogs::MessageIcon;
using testsupport::Button;
using testsupport::FileCall;
using testsupport::SmcImageBuilder;

// Lets Qt's meta-type system carry std::string, which QTest::addColumn<std::string> and QFETCH
// need for the data rows below. It has to stand at global scope, ahead of those uses.
Q_DECLARE_METATYPE(std::string)

namespace {

// Title shared by the boxes that report a file error number. The refusal of a wrong test byte has
// a title of its own, so that test spells its message out in full.
constexpr char kErrorTitle[] = "VED Odoze Verir did not have any effect on the Compressor!";

// The box that ends a completed load. The dictionary flag is still off while it is open and turns
// on after it closes.
Message Success() {
  return {"Compression table successfully loaded.", "Tarvex", MessageIcon::kInformation,
          MessageButtons::kOk};
}

// Has only an OK button, so it can't stop a load: the tests expect the success box right behind
// it.
Message Ghost() {
  return {"ARRRRRGH! Argle-shnargle-wargle!", "The Tiny Li'l Ghost speaks!", MessageIcon::kCritical,
          MessageButtons::kOk};
}

// `shownName`: the file name as the message quotes it, when it differs.
Message TitleQuestion(const std::string& shownTitle, const std::filesystem::path& file,
                      const std::string& shownName = {}) {
  // Only the last part of the path is swapped for the quoted form; the folder stays as it is. For
  // a file "a/b" and a shownName "c" the message must read "a/c".
  const std::string shownPath =
      shownName.empty() ? file.string() : (file.parent_path() / shownName).string();
  return {"Invalid header. Should read \"EARTH BOUND\". Reads \"" + shownTitle + "\".\rMake sure " +
              shownPath + " is a Earthbound ROM.\r\rLoad anyways?",
          "Tarvex", MessageIcon::kCritical, MessageButtons::kYesNo, Answer::kYes};
}

// Callers pass the whole text, in the form "Error #  62\rdescription", with two blanks before the
// number and a lone carriage return as the line break.
Message ErrorBox(const std::string& text) {
  return {text, kErrorTitle, MessageIcon::kCritical, MessageButtons::kOk};
}

}  // namespace

// Runs the real window against scripted dialogs, temporary ROM images and an opener that records
// each file call. A test queues the dialog answers, clicks a button, then compares the messages
// shown, the dictionary's table and the flag that selects it. Table and flag are checked
// separately because they change separately: a load fills the table before the success box and
// sets the flag after it, while "Clse Tbl" clears the flag alone.
class GetTableTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function, and before each row of a data-driven one, so no
  // test sees another's table, flag or queued answers.
  void init();
  void cleanup();

  void CancelSaysNothingAndChangesNothing();
  void MissingFileShowsTheErrorAndCreatesNothing();
  // Qt Test pairs this with the test by the "_data" suffix; renaming one without the other would
  // leave the test without its rows.
  void WrongTestByteIsRefused_data();
  void WrongTestByteIsRefused();
  void WrongTitleAsksAndNoAborts();
  void WrongTitleAsksAndYesLoads();
  void TitleBytesAndPathAreQuotedLiterally();
  void GhostTitleSpeaksAndLoadingGoesOn_data();
  void GhostTitleSpeaksAndLoadingGoesOn();
  void FlagIsSetOnlyAfterTheSuccessBoxCloses();
  void TwoLoadsInARowReplaceEveryEntry();
  void ShortFileShowsTheErrorAndKeepsTheEarlierDictionary();
  void ReadFailureKeepsTheEarlierDictionary();
  void ClseTblWithNothingLoadedOnlyClearsTheFlag();
  void ClseTblThenCompressUsesTheBuiltInDictionary();
  void SurvivesAFailureAtEveryOpenAndRead();
  void OddFilesEndInAMessageOrACorrectTable();
  void AFileWithoutWritePermissionLoadsAndStaysUntouched();

 private:
  // Clicks "Get Table" with `file` chosen in the dialog.
  void Load(const std::filesystem::path& file) {
    // The answer has to be queued before the click, because the click runs the whole load and the
    // tests check its results as soon as Load returns.
    dialogs_->AnswerOpenFile(file);
    Button(*window_, "cmdLoad")->click();
  }
  // Images written under the same name share one file, so a test that needs two at once passes
  // different names.
  std::filesystem::path Write(const SmcImageBuilder& image, const char* name = "rom.smc") {
    return image.WriteTo(*folder_ / name);
  }
  // Every file closed, none ever opened for writing or written, the normal
  // pointer back, and no request without an answer.
  void VerifyQuiet() {
    // The checks cover the calls recorded since the journal was last cleared. A failing QCOMPARE
    // returns from this helper only: the test is marked as failed but its remaining lines still
    // run.
    const testsupport::FileJournal& journal = opener_->Journal();
    QCOMPARE(journal.openFiles, 0);
    QCOMPARE(journal.Count(FileCall::kOpenReadWrite), 0);
    QCOMPARE(journal.Count(FileCall::kWrite), 0);
    QVERIFY(!dialogs_->IsWaitPointerShown());
    QCOMPARE(dialogs_->Unexpected(), std::vector<std::string>());
  }

  // The window refers to the objects declared above it, so it comes last and, as members are
  // destroyed in reverse order, goes first.
  std::unique_ptr<testsupport::TemporaryFolder> folder_;
  std::unique_ptr<testsupport::ScriptedDialogs> dialogs_;
  std::unique_ptr<compressor::ActiveDictionary> dictionary_;
  std::unique_ptr<testsupport::RecordingOpener> opener_;
  std::unique_ptr<compressor::frmTarvex> window_;
};

void GetTableTest::init() {
  folder_ = std::make_unique<testsupport::TemporaryFolder>();
  dialogs_ = std::make_unique<testsupport::ScriptedDialogs>();
  dictionary_ = std::make_unique<compressor::ActiveDictionary>();
  opener_ = std::make_unique<testsupport::RecordingOpener>();
  // Built last because it takes the dialogs and the dictionary by reference and its file access
  // from the opener.
  window_ = std::make_unique<compressor::frmTarvex>(*dialogs_, *dictionary_, opener_->Opener(),
                                                    testsupport::NoSysInfo());
}

void GetTableTest::cleanup() {
  // Reverse order of init: the window goes before the objects it refers to, and the folder last,
  // once nothing can still hold a file in it.
  window_.reset();
  opener_.reset();
  dictionary_.reset();
  dialogs_.reset();
  folder_.reset();
}

void GetTableTest::CancelSaysNothingAndChangesNothing() {
  // An empty optional stands for a dialog closed without choosing a file.
  dialogs_->AnswerOpenFile(std::nullopt);
  Button(*window_, "cmdLoad")->click();
  // Requests() lists file dialogs as well as messages, so this one comparison proves both that the
  // file dialog had the right title and filter and that no message followed it.
  const std::vector<testsupport::ScriptedDialogs::Request> expected{
      dialogs::OpenFileRequest{"Get Compression Table", "SMC/SFC ROM (*.smc *.sfc)|*.smc;*.sfc"}};
  QVERIFY(dialogs_->Requests() == expected);
  QVERIFY(!dictionary_->UseLoadedTable());
  // Not even an attempt to open a file may be recorded.
  QVERIFY(opener_->Journal().calls.empty());
  VerifyQuiet();
}

void GetTableTest::MissingFileShowsTheErrorAndCreatesNothing() {
  const std::filesystem::path missing = *folder_ / "typed.smc";
  Load(missing);
  // Number and text both come from the platform's own ENOENT, so the expectation holds wherever
  // the test is built.
  const std::vector<Message> expected{ErrorBox("Error #  " + std::to_string(ENOENT) + "\r" +
                                               std::generic_category().message(ENOENT))};
  QCOMPARE(dialogs_->Messages(), expected);
  QVERIFY(!std::filesystem::exists(missing));
  QVERIFY(!dictionary_->UseLoadedTable());
  VerifyQuiet();
}

// The byte is shown in upper-case hexadecimal without padding: 0x2A gives "2A" and 0x07 gives "7",
// not "07".
void GetTableTest::WrongTestByteIsRefused_data() {
  QTest::addColumn<int>("testByte");
  QTest::addColumn<std::string>("shown");
  QTest::newRow("two digits") << 0x2A << std::string("2A");
  QTest::newRow("one digit, no leading zero") << 0x07 << std::string("7");
}

void GetTableTest::WrongTestByteIsRefused() {
  QFETCH(int, testByte);
  QFETCH(std::string, shown);
  const auto file = Write(SmcImageBuilder().TestByte(static_cast<std::uint8_t>(testByte)));
  const auto before = testsupport::ReadWholeFile(file);
  Load(file);
  const std::vector<Message> expected{
      {"Test byte used to check for compression table is " + shown +
           ". It should be 0. Please make sure\r you are using an Earthbound SMC format ROM or "
           "is not corrupted.\r\rTable loading aborted.",
       "Wimbrel used VED Odoze Verir. The Potential Bug stopped moving!", MessageIcon::kCritical,
       MessageButtons::kOk}};
  QCOMPARE(dialogs_->Messages(), expected);
  QVERIFY(!dictionary_->UseLoadedTable());
  // A default-constructed table is what a fresh dictionary holds, so equality means the refused
  // load wrote no entry.
  QVERIFY(dictionary_->CompressionTable() == gametext::CompressionTable{});
  QVERIFY(testsupport::ReadWholeFile(file) == before);
  VerifyQuiet();
}

void GetTableTest::WrongTitleAsksAndNoAborts() {
  // Same eleven-character length as the right title with only the last letter changed: a single
  // differing byte must raise the question.
  const auto file = Write(SmcImageBuilder().Title("EARTH BOUNX"));
  dialogs_->AnswerMessage(Answer::kNo);
  Load(file);
  const std::vector<Message> expected{
      TitleQuestion("EARTH BOUNX", file),
      {"Loading aborted", "Tarvex", MessageIcon::kInformation, MessageButtons::kOk}};
  QCOMPARE(dialogs_->Messages(), expected);
  QVERIFY(!dictionary_->UseLoadedTable());
  QVERIFY(dictionary_->CompressionTable() == gametext::CompressionTable{});
  VerifyQuiet();
}

void GetTableTest::WrongTitleAsksAndYesLoads() {
  const SmcImageBuilder image = SmcImageBuilder().Title("EARTH BOUNX");
  const auto file = Write(image);
  const auto before = testsupport::ReadWholeFile(file);
  dialogs_->AnswerMessage(Answer::kYes);
  Load(file);
  const std::vector<Message> expected{TitleQuestion("EARTH BOUNX", file), Success()};
  QCOMPARE(dialogs_->Messages(), expected);
  QVERIFY(dictionary_->UseLoadedTable());
  QVERIFY(dictionary_->CompressionTable() == image.ExpectedTable());
  // One open for the whole load: answering the question must not make the window open the file
  // again.
  QCOMPARE(opener_->Journal().Count(FileCall::kOpenRead), 1);
  QVERIFY(testsupport::ReadWholeFile(file) == before);
  VerifyQuiet();
}

// The title is built with an explicit length of 11 because it contains a NUL, which would
// otherwise end the string after "E".
void GetTableTest::TitleBytesAndPathAreQuotedLiterally() {
  // NUL, carriage return and line feed, markup, a C1 control and a Latin-1
  // letter: nothing may end, break or format the question.
  const std::string title("E\0<b>\r\nA\x85\xE9&", 11);
#ifdef _WIN32
  // Windows allows neither angle brackets nor control characters in a name.
  const char* const name = "[i]rom&amp;&lt;br&gt;.smc";
  const char* const quotedName = "[i]rom&amp;&lt;br&gt;.smc";
#else
  const char* const name = "<i>rom<br>&amp;\r.smc";
  // Only the carriage return changes, into the four visible characters \x0D. Angle brackets and
  // "&amp;" must come through as typed, neither interpreted nor escaped a second time.
  const char* const quotedName = "<i>rom<br>&amp;\\x0D.smc";
#endif
  const auto file = Write(SmcImageBuilder().Title(title), name);
  dialogs_->AnswerMessage(Answer::kNo);
  Load(file);
  QVERIFY(!dialogs_->Messages().empty());
  // Traced byte by byte: NUL becomes \x00, CR and LF become \x0D\x0A, the control 0x85 becomes
  // \x85, and 0xE9 is shown as the letter U+00E9. The printable "<b>" and "&" stay as they are.
  QCOMPARE(dialogs_->Messages().front(),
           TitleQuestion("E\\x00<b>\\x0D\\x0AA\\x85\u00E9&", file, quotedName));
  VerifyQuiet();
}

// Both titles are 20 characters long. The second ends in four blanks, so the check for "Boo!" must
// ignore trailing blanks.
void GetTableTest::GhostTitleSpeaksAndLoadingGoesOn_data() {
  QTest::addColumn<std::string>("title");
  QTest::newRow("Boo! at the end") << std::string("EARTH BOUND     Boo!");
  QTest::newRow("blanks after Boo!") << std::string("EARTH BOUND Boo!    ");
}

void GetTableTest::GhostTitleSpeaksAndLoadingGoesOn() {
  QFETCH(std::string, title);
  const SmcImageBuilder image = SmcImageBuilder().Title(title);
  Load(Write(image));
  // The first eleven characters still read "EARTH BOUND", so no title question appears, and the
  // ghost comes before the success box.
  const std::vector<Message> expected{Ghost(), Success()};
  QCOMPARE(dialogs_->Messages(), expected);
  QVERIFY(dictionary_->UseLoadedTable());
  QVERIFY(dictionary_->CompressionTable() == image.ExpectedTable());
  VerifyQuiet();
}

void GetTableTest::FlagIsSetOnlyAfterTheSuccessBoxCloses() {
  const SmcImageBuilder image;
  // Each variable starts with the opposite of the value checked later, so the test also fails if
  // the callback never runs.
  bool flagWhileShown = true;
  bool waitingWhileShown = true;
  bool tableWhileShown = false;
  // Runs while the box counts as open, the only moment at which a filled table and a cleared flag
  // can be seen together.
  dialogs_->OnMessage([&](const Message&) {
    flagWhileShown = dictionary_->UseLoadedTable();
    waitingWhileShown = dialogs_->IsWaitPointerShown();
    tableWhileShown = dictionary_->CompressionTable() == image.ExpectedTable();
    QCOMPARE(opener_->Journal().openFiles, 0);
  });
  Load(Write(image));
  QCOMPARE(dialogs_->Messages(), std::vector<Message>{Success()});
  QVERIFY(!flagWhileShown);
  QVERIFY(!waitingWhileShown);
  QVERIFY(tableWhileShown);
  // Without this, the check that the pointer was back during the box would also pass if it had
  // never been shown.
  QVERIFY(dialogs_->EverShowedWaitPointer());
  QVERIFY(dictionary_->UseLoadedTable());
  VerifyQuiet();
}

void GetTableTest::TwoLoadsInARowReplaceEveryEntry() {
  const SmcImageBuilder first;
  SmcImageBuilder second;
  second.Entry(0, {0x71});  // "A": entry 0 differs too
  // Gives each remaining entry a text of its own, such as "x5" for entry 5, so an entry left over
  // from the first load would show up in the comparison.
  for (std::size_t index = 1; index < gametext::kCompressionTableSize; ++index) {
    second.EntryText(index, "x" + std::to_string(index));
  }
  Load(Write(first, "first.smc"));
  Load(Write(second, "second.smc"));
  QCOMPARE(dialogs_->Messages(), (std::vector<Message>{Success(), Success()}));
  QVERIFY(dictionary_->CompressionTable() == second.ExpectedTable());
  // Confirms that entry 0 really differs between the images; were they equal, the comparison above
  // could not show that it was replaced.
  QVERIFY(dictionary_->CompressionTable()[0] != first.ExpectedTable()[0]);
  QVERIFY(dictionary_->UseLoadedTable());
  VerifyQuiet();
}

void GetTableTest::ShortFileShowsTheErrorAndKeepsTheEarlierDictionary() {
  const SmcImageBuilder earlier;
  Load(Write(earlier, "earlier.smc"));

  SmcImageBuilder cut;
  cut.EntryText(1, "Hi");
  std::vector<std::uint8_t> bytes = cut.Build();
  // Keeps a single byte of entry 400, so the failure comes after hundreds of entries could already
  // be read. A loader that filled the live table directly would leave it half replaced.
  bytes.resize(cut.EntryOffset(400) + 1);  // ends inside entry 400
  const auto file = *folder_ / "short.smc";
  testsupport::WriteWholeFile(file, bytes);
  std::string description;
  // Runs the reader directly on the same file to obtain its description, so the box is compared
  // with the reader's own wording instead of a copy.
  try {
    gametext::CompressionTable scratch;
    auto image = gametext::OpenByteFile(file, gametext::OpenMode::kRead);
    gametext::ReadCompressionTable(*image, scratch);
  } catch (const gametext::FileError& error) {
    QCOMPARE(error.Number(), gametext::kFileEndsEarlyError);
    description = error.Description();
  }
  // Still empty if nothing was thrown, so this catches a reader that accepts the cut file.
  QVERIFY(!description.empty());

  // Drops the success box of the first load, leaving only what the short file causes.
  dialogs_->ClearRequests();
  Load(file);
  QCOMPARE(dialogs_->Messages(), std::vector<Message>{ErrorBox("Error #  62\r" + description)});
  QVERIFY(dictionary_->CompressionTable() == earlier.ExpectedTable());
  QVERIFY(dictionary_->UseLoadedTable());
  VerifyQuiet();
}

void GetTableTest::ReadFailureKeepsTheEarlierDictionary() {
  const SmcImageBuilder earlier;
  Load(Write(earlier, "earlier.smc"));
  // Turns the flag off first. The short-file test checks that a failed load leaves a set flag set;
  // this one checks that it doesn't set a cleared one.
  Button(*window_, "cmdClose")->click();

  SmcImageBuilder failing;
  failing.EntryText(1, "Hi");
  // The test byte, the title twice, then the dictionary: its read fails.
  opener_->Journal().calls.clear();
  int reads = 0;
  opener_->Journal().beforeCall = [&reads](FileCall call) {
    // The counter moves on reads only, since && skips the increment for other calls. Reads 1 to 3
    // pass and the fourth throws.
    if (call == FileCall::kRead && ++reads == 4) {
      throw gametext::FileError(5, "Input/output error");
    }
  };
  dialogs_->ClearRequests();
  Load(Write(failing, "failing.smc"));
  // The callback refers to the local counter, while the opener lives on until cleanup; it must be
  // removed before this function returns.
  opener_->Journal().beforeCall = nullptr;
  QCOMPARE(dialogs_->Messages(), std::vector<Message>{ErrorBox("Error #  5\rInput/output error")});
  QVERIFY(dictionary_->CompressionTable() == earlier.ExpectedTable());
  QVERIFY(!dictionary_->UseLoadedTable());
  VerifyQuiet();
}

// Also checks that the button opens no dialog or message of any kind when there is nothing to
// close.
void GetTableTest::ClseTblWithNothingLoadedOnlyClearsTheFlag() {
  Button(*window_, "cmdClose")->click();
  QVERIFY(!dictionary_->UseLoadedTable());
  QVERIFY(dictionary_->CompressionTable() == gametext::CompressionTable{});
  QVERIFY(dialogs_->Requests().empty());
}

void GetTableTest::ClseTblThenCompressUsesTheBuiltInDictionary() {
  SmcImageBuilder image;
  image.EntryText(1, "Hi");
  Load(Write(image));
  testsupport::TextBox(*window_, "txtUncomp")->setPlainText(QStringLiteral("Hi"));
  Button(*window_, "cmdCompress")->click();
  // The loaded dictionary has "Hi" as entry 1, so both letters shrink to the one two-byte code [15
  // 01].
  QCOMPARE(testsupport::TextBox(*window_, "txtComped")->toPlainText(), QStringLiteral("[15 01]"));

  Button(*window_, "cmdClose")->click();
  Button(*window_, "cmdCompress")->click();
  // With the flag off the loaded entry is ignored and each letter is encoded by itself as its
  // ASCII code plus 0x30: "H" is 0x48 and gives 78, "i" is 0x69 and gives 99.
  QCOMPARE(testsupport::TextBox(*window_, "txtComped")->toPlainText(), QStringLiteral("[78][99]"));
  QVERIFY(!dictionary_->UseLoadedTable());
  // Closing the table doesn't erase it; the entries stay in place and only the flag stops their
  // use.
  QVERIFY(dictionary_->CompressionTable() == image.ExpectedTable());
  QCOMPARE(dialogs_->Messages(), std::vector<Message>{Success()});
  VerifyQuiet();
}

void GetTableTest::SurvivesAFailureAtEveryOpenAndRead() {
  const SmcImageBuilder earlier;
  Load(Write(earlier, "earlier.smc"));
  SmcImageBuilder image;
  image.EntryText(1, "Hi");
  const auto file = Write(image);
  const auto before = testsupport::ReadWholeFile(file);
  // Picks the calls that may fail. The counting run and the failing runs share it, so position N
  // means the same call in both.
  const auto counts = [](FileCall call) {
    return call == FileCall::kOpenRead || call == FileCall::kRead;
  };
  opener_->Journal().calls.clear();
  Load(file);
  const auto& calls = opener_->Journal().calls;
  const auto callsInALoad = static_cast<int>(std::count_if(calls.begin(), calls.end(), counts));
  // At least one open and four reads: the test byte, the title twice and the dictionary. It also
  // keeps the loop below from passing with few or no turns.
  QVERIFY(callsInALoad >= 5);

  // Each turn breaks one call of the load: turn 1 the open, turn 2 the first read, and so on to
  // the last.
  for (int failing = 1; failing <= callsInALoad; ++failing) {
    // The previous turn ended with the other image loaded, so the earlier table is put back to
    // make "unchanged" mean something.
    Load(Write(earlier, "earlier.smc"));
    dialogs_->ClearRequests();
    // The count lives inside the lambda and starts at 0 each turn. Because it is compared with ==,
    // exactly one call throws and later ones pass.
    opener_->Journal().beforeCall = [&counts, failing, seen = 0](FileCall call) mutable {
      if (counts(call) && ++seen == failing) {
        throw gametext::FileError(5, "Input/output error");
      }
    };
    Load(file);
    // Removed before the recovery load, which has to run undisturbed.
    opener_->Journal().beforeCall = nullptr;

    QCOMPARE(dialogs_->Messages(),
             std::vector<Message>{ErrorBox("Error #  5\rInput/output error")});
    QVERIFY(dictionary_->CompressionTable() == earlier.ExpectedTable());
    QVERIFY(dictionary_->UseLoadedTable());
    VerifyQuiet();

    // The program goes on: the next Get Table and Compress work.
    dialogs_->ClearRequests();
    Load(file);
    QCOMPARE(dialogs_->Messages(), std::vector<Message>{Success()});
    testsupport::TextBox(*window_, "txtUncomp")->setPlainText(QStringLiteral("Hi"));
    Button(*window_, "cmdCompress")->click();
    QCOMPARE(testsupport::TextBox(*window_, "txtComped")->toPlainText(), QStringLiteral("[15 01]"));
  }
  QVERIFY(testsupport::ReadWholeFile(file) == before);
}

void GetTableTest::OddFilesEndInAMessageOrACorrectTable() {
  const auto empty = *folder_ / "empty.smc";
  testsupport::WriteWholeFile(empty, {});
  const std::string shortFile =
      "Error #  62\rThe file is too short: it ends before file offset 0x8BE3D.";
  // Rows run in order on one window. The row that loads a table stands last, so the checks after
  // the loop see its result.
  const struct {
    std::filesystem::path file;
    std::vector<Message> messages;
  } cases[] = {
      {folder_->Path(),
       {ErrorBox("Error #  " + std::to_string(testsupport::kFolderError) + "\r" +
                 std::generic_category().message(testsupport::kFolderError))}},
      {empty, {ErrorBox(shortFile)}},
#ifndef _WIN32
      // Endless zeros: a test byte of 0, a title of NULs to load anyway, and
      // 768 empty entries. Windows has no such file.
      {"/dev/zero",
       {TitleQuestion("\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00", "/dev/zero"),
        Success()}},
#endif
  };
  for (const auto& c : cases) {
    dialogs_->ClearRequests();
    Load(c.file);
    QCOMPARE(dialogs_->Messages(), c.messages);
    VerifyQuiet();
  }
#ifdef _WIN32
  // Neither file loaded: the built-in dictionary stays the active one.
  QVERIFY(!dictionary_->UseLoadedTable());
#else
  // The flag is the real evidence here: 768 empty entries equal a default-constructed table, so
  // the table alone can't tell a load from no load.
  QVERIFY(dictionary_->UseLoadedTable());
  QVERIFY(dictionary_->CompressionTable() == gametext::CompressionTable{});
#endif
  QVERIFY(testsupport::ReadWholeFile(empty).empty());
}

void GetTableTest::AFileWithoutWritePermissionLoadsAndStaysUntouched() {
  namespace fs = std::filesystem;
  // Opens the folder to other users for reading and entering; otherwise the unprivileged user
  // below could not reach the file, whatever the file's own permissions.
  fs::permissions(folder_->Path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
  const SmcImageBuilder image;
  const auto file = Write(image);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto before = testsupport::ReadWholeFile(file);
  // Taken before the load, because rewriting identical bytes would escape the content comparison
  // but not this one.
  const auto modified = fs::last_write_time(file);
  // As an ordinary user, so that the permissions apply even to a test run as root.
#ifdef _WIN32
  Load(file);
#else
  const bool root = geteuid() == 0;
  // Only the effective user changes, which is what lets the process switch back below. For an
  // ordinary user the || skips the call.
  QVERIFY(!root || seteuid(65534) == 0);
  Load(file);
  // Root comes back before any check that could end the test early, so cleanup runs with the
  // rights of the user who made the folder.
  QVERIFY(!root || seteuid(0) == 0);
#endif

  QCOMPARE(dialogs_->Messages(), std::vector<Message>{Success()});
  QVERIFY(dictionary_->CompressionTable() == image.ExpectedTable());
  QVERIFY(testsupport::ReadWholeFile(file) == before);
  QVERIFY(fs::last_write_time(file) == modified);
  VerifyQuiet();
}

// Supplies main() with the Qt application object that the window's widgets need. The .moc include
// after it is required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(GetTableTest)
#include "get_table_test.moc"
