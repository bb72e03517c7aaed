// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/script_window_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "dialogs/tests/support/scripted_dialogs.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/file_words.h"
#include "scriptwindow/program_title.h"
#include "systemtext/home_folder.h"

namespace scriptwindow {
namespace {

namespace fs = std::filesystem;
using dialogs::Answer;
using testsupport::ScriptedDialogs;

// Drives ScriptWindowCommands through whole tasks with scripted dialog answers, files in a
// temporary folder and a view that counts its two calls. A test queues the answers a command will
// ask for, runs the command, then checks the messages, the session, the view's counts or the disk.
// A fit runs while the test polls the session, and FinishFit is then called to take it over. Each
// test also checks that the dialogs report nothing unexpected, so a question that nobody planned
// for fails it.
struct CountingView final : ScriptWindowView {
  int all = 0;
  int fit = 0;
  void ShowAll() override { ++all; }
  void ShowFit() override { ++fit; }
};

// Every free slot the fit is given keeps its text but the first, which
// takes as many 'a' as it has room for: a proposal of one entry.
scriptjobs::FitOutcome OneChangeFit(const compressor::FitRequest& request,
                                    const std::function<bool()>&,
                                    const std::function<void(const compressor::FitProgress&)>&) {
  // The result starts from the request's own table, so an entry not assigned below equals the old
  // one and is no change. No check here reads the two pairs of numbers.
  compressor::FitResult result{request.table, {100, 110}, {80, 90}};
  // front() needs at least one free slot, so this fit may only be given a request that has one.
  const compressor::FitSlot& slot = request.freeSlots.front();
  // The text fills the slot exactly: a slot of size 4 gets "aaaa". The slot's index, not its place
  // among the free slots, says which table entry it is.
  result.table[slot.index] = std::string(slot.size, 'a');
  return result;
}

// Binary mode keeps each "\n" a single byte on every platform. The stream is a temporary that
// closes at the end of its statement, so the file is complete before the path is returned and can
// go straight into a dialog answer.
fs::path WriteScript(const fs::path& path) {
  std::ofstream(path, std::ios::binary) << "Would you like to save your game?\nThe town.\n";
  return path;
}

// An ASSERT in a helper returns from the helper only: when the fit does not start, the test is
// marked failed but goes on after the call. Such a helper has to return void.
void FitAndWait(ScriptWindowCommands& commands) {
  ASSERT_TRUE(commands.StartFit(false));
  // FinishFit is called only once the session says the fit has ended; the short sleep keeps the
  // polling from taking a whole processor.
  while (!commands.Session().FitHasEnded()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  commands.FinishFit();
}

// Opens the image, then the modules of a folder, through the dialogs.
void OpenImageAndModules(ScriptedDialogs& dialogs, ScriptWindowCommands& commands,
                         const fs::path& image, const fs::path& modules) {
  // Each answer is queued before its command, because the command puts its dialog up and needs the
  // reply while it runs.
  dialogs.AnswerOpenFile(image);
  commands.OpenImage();
  dialogs.AnswerFolder(modules);
  commands.OpenModules();
}

TEST(ScriptWindowCommands, AnImageOfAnotherTitleIsOpenedOnlyWhenTheUserSaysYes) {
  testsupport::TemporaryFolder folder;
  const fs::path image =
      testsupport::SmcImageBuilder().Title("OTHER GAME").WriteTo(folder / "other.smc");
  // Each answer gets its own dialogs, view and commands, so the counts start at zero and the round
  // with No leaves nothing behind for the round with Yes.
  for (const Answer answer : {Answer::kNo, Answer::kYes}) {
    ScriptedDialogs dialogs;
    CountingView view;
    ScriptWindowCommands commands(dialogs, view);
    dialogs.AnswerOpenFile(image);
    // One command uses up both answers: the path for the file dialog, then the reply to the
    // question about the header.
    dialogs.AnswerMessage(answer);
    commands.OpenImage();
    // The messages are held in a local vector so that the reference to the first text stays valid
    // below. The ASSERT guards front(), which must not be called on an empty vector.
    const std::vector<dialogs::Message> messages = dialogs.Messages();
    ASSERT_FALSE(messages.empty());
    const std::string& question = messages.front().text;
    // rfind with position 0 can match only at the very start, so a result of 0 means that the
    // question begins with these words. What follows them is left open.
    EXPECT_EQ(question.rfind(housewords::FileNameWords(image) + ": invalid header", 0), 0u)
        << question;
    // 17 is the length of the expected ending: two "\r" and the 15 characters of "Load it
    // anyway?". A question shorter than that would make substr throw.
    EXPECT_EQ(question.substr(question.size() - 17), "\r\rLoad it anyway?") << question;
    EXPECT_EQ(messages.front().title, kProgramTitle);
    // No is the default button, so accepting the question unread does not load the image.
    EXPECT_EQ(messages.front().defaultButton, Answer::kNo);
    // After No the session holds no image at all; after Yes it holds one and remembers that the
    // title is another.
    EXPECT_EQ(commands.Session().Image().has_value(), answer == Answer::kYes);
    EXPECT_EQ(commands.Session().LoadsOtherTitle(), answer == Answer::kYes);
    EXPECT_EQ(view.all, answer == Answer::kYes ? 1 : 0) << "shown again only when opened";
    EXPECT_TRUE(dialogs.Unexpected().empty());
  }
}

TEST(ScriptWindowCommands, ApplySavesACopyFirstAsChosenBeforeIt) {
  for (const bool saveCopy : {true, false}) {
    testsupport::TemporaryFolder folder;
    const fs::path image = testsupport::SmcImageBuilder().WriteTo(folder / "game.smc");
    ScriptedDialogs dialogs;
    CountingView view;
    // The opener is spelled out only because the fit comes after it in the argument list; with two
    // arguments, as in other tests, both are left to their defaults.
    ScriptWindowCommands commands(dialogs, view, gametext::OpenByteFile, OneChangeFit);
    EXPECT_TRUE(commands.SavesCopy()) << "a copy unless told otherwise";
    dialogs.AnswerOpenFile(image);
    commands.OpenImage();
    dialogs.AnswerOpenFiles({WriteScript(folder / "a.txt")});
    commands.OpenScriptsOrModules();
    // The fit needs text to work on, so the test stops here when the script did not open.
    ASSERT_TRUE(commands.Session().HasText());
    FitAndWait(commands);
    EXPECT_EQ(view.fit, 1);
    // Apply is on offer because OneChangeFit changed an entry of the table. Without this stop, the
    // Yes queued below could be left for a question that never comes.
    ASSERT_TRUE(commands.Session().Commands().apply);
    // The choice has to be made before Apply, which acts on it. Since copying is already the
    // default, the round with false is the one that changes the setting.
    commands.ChooseCopy(saveCopy);
    dialogs.AnswerMessage(Answer::kYes);
    commands.Apply();
    // The copy is named by adding ".bak" to the whole file name, so "game.smc" becomes
    // "game.smc.bak" in the same folder.
    EXPECT_EQ(fs::exists(folder / "game.smc.bak"), saveCopy);
    EXPECT_FALSE(commands.Session().Fit().has_value()) << "the image read again drops the fit";
    EXPECT_TRUE(dialogs.Unexpected().empty());
  }
}

// Search longer is a fit's command like Fit again: refused until a fit is
// shown, then run with the same progress, finish and view.
TEST(ScriptWindowCommands, SearchLongerRunsAsAFitOnceAProposalIsShown) {
  testsupport::TemporaryFolder folder;
  const fs::path image = testsupport::SmcImageBuilder().WriteTo(folder / "game.smc");
  // The lambda is copied into a std::function, so the list is shared through a pointer: the copy
  // that runs adds to the same list the test reads. The test reads it only after the last fit has
  // ended.
  auto thorough = std::make_shared<std::vector<bool>>();
  ScriptedDialogs dialogs;
  CountingView view;
  ScriptWindowCommands commands(
      dialogs, view, gametext::OpenByteFile,
      [thorough](const compressor::FitRequest& request, const std::function<bool()>& cancelled,
                 const std::function<void(const compressor::FitProgress&)>& progress) {
        // One value is added for each fit that really runs, so a refused start leaves no trace in
        // the list.
        thorough->push_back(request.thorough);
        return OneChangeFit(request, cancelled, progress);
      });
  dialogs.AnswerOpenFile(image);
  commands.OpenImage();
  dialogs.AnswerOpenFiles({WriteScript(folder / "a.txt")});
  commands.OpenScriptsOrModules();
  // Image and script are both open here, so the missing proposal is what the search is refused
  // for.
  EXPECT_FALSE(commands.StartLongerSearch()) << "no proposal shown";
  // The refusal must leave the session idle, or the ordinary fit below could not start.
  EXPECT_FALSE(commands.Session().IsFitting());

  FitAndWait(commands);
  ASSERT_TRUE(commands.StartLongerSearch());
  // OneChangeFit is quick and may have returned by now. The second start must be refused all the
  // same, so a fit counts as running until FinishFit has taken it over, not just until its work is
  // done.
  EXPECT_FALSE(commands.StartLongerSearch()) << "one fit at a time";
  while (!commands.Session().FitHasEnded()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  commands.FinishFit();
  // Two runs for four attempts to start: the ordinary fit was not thorough, the longer search was,
  // and the two refused calls added nothing.
  EXPECT_EQ(*thorough, (std::vector<bool>{false, true}));
  // The view is told once for each finished fit, so the longer search is shown in the same way as
  // the first.
  EXPECT_EQ(view.fit, 2);
  ASSERT_TRUE(commands.Session().Fit().has_value());
  // The refused starts are reported by the return value alone, without a message.
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_TRUE(dialogs.Unexpected().empty());
}

TEST(ScriptWindowCommands, CompressedModulesAreNeverSavedAmongTheirOwn) {
  testsupport::TemporaryFolder folder;
  const fs::path image = testsupport::SmcImageBuilder().WriteTo(folder / "game.smc");
  fs::create_directories(folder / "m");
  // The folder needs a module in it, or there would be nothing to compress and the command would
  // not be on offer.
  std::ofstream(folder / "m" / "a.ccs", std::ios::binary) << "a: \"@Hello there\" end\n";
  ScriptedDialogs dialogs;
  CountingView view;
  ScriptWindowCommands commands(dialogs, view);
  OpenImageAndModules(dialogs, commands, image, folder / "m");
  ASSERT_TRUE(commands.Session().Commands().saveCompressed);
  // The folder chosen does not exist yet and lies inside the modules' own folder, so the check has
  // to work on the path and cannot rely on finding the folder on disk.
  dialogs.AnswerFolder(folder / "m" / "new");
  commands.SaveCompressed();
  const std::vector<dialogs::Message> messages = dialogs.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front().text, housewords::FileNameWords(folder / "m" / "new") +
                                       " is where the modules are, or lies within it: choose "
                                       "another folder for the compressed modules. Nothing was "
                                       "saved.");
  // The refusal comes before the folder is made, so not even an empty one is left among the
  // modules.
  EXPECT_FALSE(fs::exists(folder / "m" / "new"));
  EXPECT_TRUE(dialogs.Unexpected().empty());
}

// What is in a folder on disk, by relative path, folders marked with a '/'.
std::vector<std::string> FolderTree(const fs::path& folder) {
  std::vector<std::string> tree;
  // A folder that is not there gives the same empty list as an empty one; a caller who must tell
  // them apart has to ask for itself.
  if (!fs::exists(folder)) {
    return tree;
  }
  // The iterator throws when the path is a file, so callers have to rule that out first.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // generic_string writes '/' on every platform, so the expected lists need only one form. The
    // final '/' tells a folder "town/" from a file "town".
    tree.push_back(entry.path().lexically_relative(folder).generic_string() +
                   (entry.is_directory() ? "/" : ""));
  }
  // The order of a directory iteration is unspecified; sorting makes the list comparable, so the
  // expected lists must be sorted too.
  std::sort(tree.begin(), tree.end());
  return tree;
}

// The folder chosen for the save is made when it is new and its parent is
// there; one that holds anything is used only when the user says so, after
// a question that names what it holds; one that cannot be is refused.
TEST(ScriptWindowCommands, ModulesAreSavedInANewFolderAndInAFullOneOnlyAfterAsking) {
  using Tree = std::vector<std::string>;
  const std::string saved = "2 modules compressed (fewest bytes) and saved in ";
  // An empty question or last message means that none may appear. The full folder answered with No
  // holds a.txt, b.txt and d.ccs, thus 3 files, and c and e, thus 2 folders. Of these five names
  // the first three in order are shown, files and folders mixed, and the other two become "2
  // more".
  const struct {
    const char* name;
    const char* chosen;            // under the test's folder
    Tree before;                   // what is there under it before the save
    std::optional<Answer> answer;  // to the question, when one is asked
    std::string question;          // its words, the folder's name after "{}"
    std::string said;              // the last message, the folder's name after "{}"
    Tree after;                    // what is there under the chosen folder after
  } cases[] = {
      {"a new folder is made",
       "out",
       {},
       std::nullopt,
       "",
       saved + "{}.",
       {"shop.ccs", "town/", "town/inn.ccs"}},
      {"a new folder, typed with a trailing separator",
       "out/",
       {},
       std::nullopt,
       "",
       saved + "{}.",
       {"shop.ccs", "town/", "town/inn.ccs"}},
      {"an empty folder is used without a question",
       "out",
       {"out/"},
       std::nullopt,
       "",
       saved + "{}.",
       {"shop.ccs", "town/", "town/inn.ccs"}},
      {"a full folder: No writes nothing",
       "out",
       {"out/", "out/b.txt", "out/a.txt", "out/c/", "out/d.ccs", "out/e/"},
       Answer::kNo,
       "The folder {} already holds 3 files and 2 folders: \"a.txt\", \"b.txt\", \"c\" and 2 "
       "more.\r\rSave the compressed modules in it anyway?",
       "",
       {"a.txt", "b.txt", "c/", "d.ccs", "e/"}},
      {"a full folder: Yes saves beside what is there",
       "out",
       {"out/", "out/notes.txt"},
       Answer::kYes,
       "The folder {} already holds 1 file: \"notes.txt\".\r\rSave the compressed modules in "
       "it anyway?",
       saved + "{}.",
       {"notes.txt", "shop.ccs", "town/", "town/inn.ccs"}},
      {"a folder of folders only",
       "out",
       {"out/", "out/old/"},
       Answer::kNo,
       "The folder {} already holds 1 folder: \"old\".\r\rSave the compressed modules in it "
       "anyway?",
       "",
       {"old/"}},
      {"two new levels: nothing is made",
       "missing/out",
       {},
       std::nullopt,
       "",
       "The folder {} cannot be made: the folder {parent} it would be made in does not "
       "exist. Choose a folder that exists, or type the name of a new one inside it. Nothing was "
       "saved.",
       {}},
      {"a file",
       "out",
       {"out"},
       std::nullopt,
       "",
       "{} is a file, not a folder: choose a folder for the compressed modules. Nothing was "
       "saved.",
       {}},
  };
  for (const auto& c : cases) {
    testsupport::TemporaryFolder folder;
    const fs::path image = testsupport::SmcImageBuilder().WriteTo(folder / "game.smc");
    fs::create_directories(folder / "m" / "town");
    // This module and the one in "town" are the "2 modules" of the messages. The second lies a
    // level deeper, so a save must rebuild the subfolder as well.
    std::ofstream(folder / "m" / "shop.ccs", std::ios::binary) << "a: \"@Hello there\" end\n";
    std::ofstream(folder / "m" / "town" / "inn.ccs", std::ios::binary) << "b: \"@A room\" end\n";
    // The list is worked through in order and a stream makes no folders, so "out/" has to stand
    // before "out/a.txt".
    for (const std::string& path : c.before) {
      if (path.ends_with('/')) {
        fs::create_directories(folder / path);
      } else {
        std::ofstream(folder / path, std::ios::binary) << "mine";
      }
    }
    const fs::path chosen = folder / c.chosen;
    // Puts the quoted names in place of the marks, since the temporary folder's path is known only
    // at run time. For "missing/out" the mark "{parent}" becomes the path ending in "missing", and
    // "{}" the whole path.
    const auto named = [&](std::string words) {
      for (const auto& [mark, name] : {std::pair{std::string("{parent}"), chosen.parent_path()},
                                       std::pair{std::string("{}"), chosen}}) {
        // Searches again from the start after each replacement, which ends only because the names
        // put in do not contain the mark themselves.
        for (std::size_t at; (at = words.find(mark)) != std::string::npos;) {
          words.replace(at, mark.size(), housewords::FileNameWords(name));
        }
      }
      return words;
    };
    ScriptedDialogs dialogs;
    CountingView view;
    ScriptWindowCommands commands(dialogs, view);
    OpenImageAndModules(dialogs, commands, image, folder / "m");
    // Forgets the dialogs of the two opening commands, so that the first request found below
    // belongs to the save.
    dialogs.ClearRequests();
    dialogs.AnswerFolder(chosen);
    // An answer is queued only where a question is due.
    if (c.answer) {
      dialogs.AnswerMessage(*c.answer);
    }
    commands.SaveCompressed();

    ASSERT_FALSE(dialogs.Requests().empty()) << c.name;
    // get_if gives null when the first request is of another kind, so this also proves that the
    // folder is asked for before any message is shown.
    const auto* request = std::get_if<dialogs::FolderRequest>(&dialogs.Requests().front());
    ASSERT_NE(request, nullptr) << c.name;
    // The dialog must accept a folder that does not exist yet, or "a new folder is made" could not
    // be reached by a user.
    EXPECT_TRUE(request->mayBeNew) << c.name;
    const std::vector<dialogs::Message> messages = dialogs.Messages();
    // Question and last message are compared as one list, so a message too many, too few or out of
    // order fails. After No the list holds the question alone.
    std::vector<std::string> expected;
    if (!c.question.empty()) {
      expected.push_back(named(c.question));
    }
    if (!c.said.empty()) {
      expected.push_back(named(c.said));
    }
    std::vector<std::string> texts;
    for (const dialogs::Message& message : messages) {
      texts.push_back(message.text);
    }
    EXPECT_EQ(texts, expected) << c.name;
    // The comparison above does not stop the test when it fails, so the list may still be empty
    // here.
    if (!c.question.empty() && !messages.empty()) {
      EXPECT_EQ(messages.front().buttons, dialogs::MessageButtons::kYesNo) << c.name;
      EXPECT_EQ(messages.front().defaultButton, Answer::kNo) << c.name;
    }
    // When the path chosen is a file, FolderTree would throw; that case rests on its message
    // alone.
    if (fs::is_directory(chosen) || !fs::exists(chosen)) {
      EXPECT_EQ(FolderTree(chosen), c.after) << c.name;
    }
    // Matters for the case with two new levels: a refused save must not leave the upper folder
    // behind, which FolderTree on the lower one would not show.
    EXPECT_EQ(fs::exists(folder / "missing"), false) << c.name;
    EXPECT_TRUE(dialogs.Unexpected().empty()) << c.name;
  }
}

// Each dialog opens beside what is open now: the image first for the image
// and the proposal, the scripts or modules first for them; with nothing open,
// in the user's home.
TEST(ScriptWindowCommands, EveryFileDialogOpensBesideWhatIsOpen) {
  testsupport::TemporaryFolder folder;
  fs::create_directories(folder / "roms");
  fs::create_directories(folder / "work" / "project");
  const fs::path image = testsupport::SmcImageBuilder().WriteTo(folder / "roms" / "game.smc");
  std::ofstream(folder / "work" / "project" / "a.ccs", std::ios::binary)
      << "a: \"@Hello there\" end\n";
  ScriptedDialogs dialogs;
  CountingView view;
  ScriptWindowCommands commands(dialogs, view);
  // Looks only at the latest request, so it has to be called right after the command in question,
  // and at least one request must have been made.
  const auto lastStart = [&]() -> std::optional<fs::path> {
    return std::visit(
        [](const auto& request) -> std::optional<fs::path> {
          using Request = std::decay_t<decltype(request)>;
          // The request types keep the start folder in different places, so the branch is picked
          // at compile time; a plain if would not compile for types that lack the member. Two
          // types hold it directly and two wrap another request around it.
          if constexpr (std::is_same_v<Request, dialogs::OpenFileRequest> ||
                        std::is_same_v<Request, dialogs::FolderRequest>) {
            return request.startFolder;
          } else if constexpr (std::is_same_v<Request, ScriptedDialogs::OpenFilesRequest> ||
                               std::is_same_v<Request, ScriptedDialogs::SaveFileRequest>) {
            return request.request.startFolder;
          } else {
            return std::nullopt;
          }
        },
        dialogs.Requests().back());
  };

  // No folder stands for a cancelled dialog: the request is still recorded, but nothing is opened,
  // so the next dialog starts at home as well.
  dialogs.AnswerFolder(std::nullopt);
  commands.OpenModules();
  EXPECT_EQ(lastStart(), systemtext::HomeFolder());
  // The start folder is settled before the image is chosen, so this dialog still begins at home;
  // the image counts from the next one on.
  dialogs.AnswerOpenFile(image);
  commands.OpenImage();
  EXPECT_EQ(lastStart(), systemtext::HomeFolder());
  dialogs.AnswerFolder(folder / "work" / "project");
  commands.OpenModules();
  EXPECT_EQ(lastStart(), folder / "roms") << "only the image is open";
  // Now image and modules are both open, and the image dialog must prefer the image's folder.
  // Cancelling keeps both open for the steps below.
  dialogs.AnswerOpenFile(std::nullopt);
  commands.OpenImage();
  EXPECT_EQ(lastStart(), folder / "roms");
  dialogs.AnswerOpenFiles({});
  commands.OpenScriptsOrModules();
  // What is open is the folder "project", so beside it means its parent "work", not the project
  // folder itself.
  EXPECT_EQ(lastStart(), folder / "work") << "beside the project open";
  dialogs.AnswerFolder(std::nullopt);
  commands.SaveCompressed();
  EXPECT_EQ(lastStart(), folder / "work");
  EXPECT_TRUE(dialogs.Unexpected().empty());
}

}  // namespace
}  // namespace scriptwindow
