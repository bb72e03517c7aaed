// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/script_window_commands.h"

#include <cstdint>
#include <system_error>
#include <utility>
#include <variant>

#include "compressor/dictionary/dictionary.h"
#include "housewords/file_words.h"
#include "housewords/rom_refusal_words.h"
#include "scriptjobs/ccs_dictionary_in_use.h"
#include "scriptjobs/compressed_script.h"
#include "scriptjobs/module_save.h"
#include "scriptjobs/proposal_text.h"
#include "scriptjobs/save_folder.h"
#include "scriptwindow/apply_proposal.h"
#include "scriptwindow/apply_words.h"
#include "scriptwindow/program_title.h"
#include "scriptwindow/script_window_words.h"
#include "scriptwindow/sentence_starts.h"
#include "scriptwindow/text_file_save.h"
#include "systemtext/home_folder.h"
#include "systemtext/utf8_path.h"

namespace scriptwindow {
namespace {

// The folder a file or folder lies in, which a dialog opens to show it.
std::filesystem::path FolderHolding(const std::filesystem::path& path) {
  // Made absolute first, since a bare name has no parent: game.smc alone would give an empty
  // folder, while its absolute form gives the working folder. The error code form does not throw
  // for a failed lookup; the path is then used as given.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? path : absolute).parent_path();
}

using dialogs::Answer;
using dialogs::MessageButtons;
using dialogs::MessageIcon;

// Each filter is a list of pairs, the label shown and the patterns it lets through, parted by
// bars; semicolons part the patterns of one label.
constexpr char kImageFilter[] = "SMC/SFC ROM (*.smc *.sfc)|*.smc;*.sfc";
// Scripts come under many names; a text file is only the first guess.
constexpr char kTextFilter[] = "Text files (*.txt)|*.txt|All files (*)|*";
// Modules may be opened among the scripts too.
constexpr char kScriptFilter[] =
    "Text files (*.txt)|*.txt|CCScript modules (*.ccs)|*.ccs|All files (*)|*";
constexpr char kTableFilter[] = "Table files (*.tbl)|*.tbl";
// A proposal saved under a table file's name is saved as a table.
constexpr char kProposalFilter[] = "Text files (*.txt)|*.txt|Table files (*.tbl)|*.tbl";

}  // namespace

ScriptWindowCommands::ScriptWindowCommands(dialogs::Dialogs& dialogs, ScriptWindowView& view,
                                           gametext::ByteFileOpener openFile,
                                           scriptjobs::BackgroundFit::Fit fit,
                                           compressor::EncoderFactory makeEncoder)
    : dialogs_(dialogs),
      view_(view),
      openFile_(std::move(openFile)),
      session_(std::move(fit), std::move(makeEncoder)) {}

// For messages that need no answer. Questions call ShowMessage themselves, because they need Yes
// and No buttons and the reply.
void ScriptWindowCommands::Say(const std::string& text, MessageIcon icon) {
  dialogs_.ShowMessage({WithCapitalLineStarts(text), kProgramTitle, icon, MessageButtons::kOk});
}

// ---- Opening -------------------------------------------------------------

void ScriptWindowCommands::OpenImage() {
  if (!session_.Commands().openFiles) {
    return;
  }
  const auto chosen = dialogs_.AskOpenFile({"Open ROM Image", kImageFilter, DialogFolder(true)});
  // The text open now stays open, so its modules must be checked against the new image, which is
  // what true asks for. Usage is counted only when the image was taken; a refusal has been told by
  // then and changes nothing.
  if (chosen && ReadImage(*chosen, true)) {
    CountAndShow();
  }
}

void ScriptWindowCommands::OpenScriptsOrModules() {
  if (!session_.Commands().openFiles) {
    return;
  }
  const auto chosen = dialogs_.AskOpenFiles({"Open Scripts", kScriptFilter, DialogFolder(false)});
  if (chosen.empty()) {
    return;
  }
  // Chosen as scripts, none is the image, whatever its size.
  std::vector<GivenFile> given;
  for (const std::filesystem::path& file : chosen) {
    // folder and missing keep their default of false, so a MissingFileGiven cannot come back from
    // the sorting below. A module is still known by its name.
    given.push_back({file, 0});
  }
  const auto opened = SortGivenFiles(given);
  if (const auto* both = std::get_if<ScriptsAndModulesGiven>(&opened)) {
    Say(ScriptsAndModulesWords(both->script, both->module), MessageIcon::kCritical);
    return;
  }
  if (ReadScriptsOrModules(std::get<OpenedFiles>(opened))) {
    CountAndShow();
  }
}

void ScriptWindowCommands::OpenModules() {
  if (!session_.Commands().openFiles) {
    return;
  }
  const auto chosen = dialogs_.AskFolder({"Open CCScript Folder", DialogFolder(false)});
  // The chosen folder goes in as a list of one, the only form in which ReadModules can take it for
  // a project.
  if (chosen && ReadModules({*chosen})) {
    CountAndShow();
  }
}

void ScriptWindowCommands::OpenGiven(const std::vector<std::filesystem::path>& files) {
  if (!session_.Commands().openFiles) {
    return;
  }
  std::vector<GivenFile> given;
  for (const std::filesystem::path& file : files) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A file whose size cannot be told is taken for a script, whose read
    // then says what is wrong with it; a name nothing has is said as such,
    // since what it was meant as cannot be told.
    std::error_code kindError;
    const std::filesystem::file_status status = std::filesystem::status(file, kindError);
    // A folder has no usable file size and goes in with 0 when the size lookup fails; its folder
    // flag decides before the size is looked at. The not_found status is kept apart from other
    // failures, such as a file that is there but cannot be examined.
    given.push_back({file, error ? 0 : static_cast<std::uint64_t>(size),
                     std::filesystem::is_directory(status),
                     status.type() == std::filesystem::file_type::not_found});
  }
  // The three refusals below return before anything is read, so a refused list leaves the image
  // and the text that are open as they were.
  const auto opened = SortGivenFiles(given);
  if (const auto* missing = std::get_if<MissingFileGiven>(&opened)) {
    Say(MissingFileWords(missing->path), MessageIcon::kCritical);
    return;
  }
  if (const auto* two = std::get_if<TwoImagesGiven>(&opened)) {
    Say(TwoImagesWords(two->first, two->second), MessageIcon::kCritical);
    return;
  }
  if (const auto* both = std::get_if<ScriptsAndModulesGiven>(&opened)) {
    Say(ScriptsAndModulesWords(both->script, both->module), MessageIcon::kCritical);
    return;
  }
  const OpenedFiles& openedFiles = std::get<OpenedFiles>(opened);
  bool changed = false;
  const bool textGiven = !openedFiles.modules.empty() || !openedFiles.scripts.empty();
  // The image comes before the text because ReadModules reads modules through the dictionary the
  // session holds by then. Open modules are checked against the image only when no text was given,
  // since given text is about to take their place.
  if (openedFiles.image) {
    changed = ReadImage(*openedFiles.image, !textGiven);
  }
  bool textOpened = false;
  if (textGiven) {
    // Tried even when the image was refused: the text then opens beside whatever image was open
    // before.
    textOpened = ReadScriptsOrModules(openedFiles);
    if (!textOpened && changed) {
      // The text open before stays; it must agree with the new image too,
      // or it is closed.
      if (auto modules = ModulesReadWith(*session_.Dictionary())) {
        // An empty list means that plain scripts, or nothing, were open. They do not depend on the
        // image and stay as they are.
        if (!modules->empty()) {
          session_.OpenModules(std::move(*modules));
        }
      } else {
        // ModulesReadWith has told the user why by now. The image is already in the session, so
        // the modules that clash with it go, and an empty list of scripts closes them.
        session_.OpenScripts({});
      }
    }
  }
  changed = changed || textOpened;
  // One count for the image and the text together, and none when neither was opened.
  if (changed) {
    CountAndShow();
  }
}

// Turns the outcome of reading an image into its dictionary, or shows why there is none. Callers
// that get nothing just stop, since a second message would tell the same failure twice.
std::optional<compressor::RomDictionary> ScriptWindowCommands::TakeDictionary(
    const std::filesystem::path& image, scriptjobs::ImageDictionaryOutcome outcome) {
  if (const auto* unreadable = std::get_if<scriptjobs::ImageUnreadable>(&outcome)) {
    Say(housewords::FileFailureWords(image, unreadable->error), MessageIcon::kCritical);
    return std::nullopt;
  }
  if (const auto* refused = std::get_if<scriptjobs::ImageDictionaryRefused>(&outcome)) {
    Say(housewords::ImageRefusalWords(image, refused->refusal, refused->check),
        MessageIcon::kCritical);
    return std::nullopt;
  }
  return std::move(std::get<scriptjobs::ImageDictionaryRead>(outcome).dictionary);
}

// Opens an image in the session only after its last check has passed, so each return of false
// leaves the session's image, text and fit untouched.
bool ScriptWindowCommands::ReadImage(const std::filesystem::path& image, bool checkOpenModules) {
  bool loadOtherTitle = false;
  scriptjobs::ImageDictionaryOutcome outcome;
  {
    // The block ends the WaitPointer before any question or message is shown. The blocks around
    // other long calls here do the same.
    dialogs::WaitPointer wait(dialogs_);
    outcome = scriptjobs::ReadImageDictionary(image, false, openFile_);
  }
  if (const auto* refused = std::get_if<scriptjobs::ImageDictionaryRefused>(&outcome);
      refused != nullptr && scriptjobs::MayLoadAnyway(*refused)) {
    const Answer answer =
        dialogs_.ShowMessage({LoadOtherTitleQuestion(image, refused->check), kProgramTitle,
                              MessageIcon::kCritical, MessageButtons::kYesNo, Answer::kNo});
    // The user's own No needs no further message.
    if (answer != Answer::kYes) {
      return false;
    }
    // Kept in the session with the image, so that ReadImageAgain reads it on the same terms and
    // does not have to ask again.
    loadOtherTitle = true;
    dialogs::WaitPointer wait(dialogs_);
    outcome = scriptjobs::ReadImageDictionary(image, true, openFile_);
  }
  const auto* read = std::get_if<scriptjobs::ImageDictionaryRead>(&outcome);
  // Worked out now because the next line moves the outcome away, and read points into it.
  const bool ghost = read != nullptr && scriptjobs::GhostSpeaks(*read);
  std::optional<compressor::RomDictionary> dictionary = TakeDictionary(image, std::move(outcome));
  if (!dictionary) {
    return false;
  }
  // Three states: no value when the check was not asked for, an empty list when no modules are
  // open, and otherwise the modules as read with this image.
  std::optional<std::vector<scriptjobs::LoadedCcsModule>> modules;
  if (checkOpenModules) {
    modules = ModulesReadWith(*dictionary);
    if (!modules) {
      return false;
    }
  }
  if (ghost) {
    Say(gametext::GhostWords(), MessageIcon::kInformation);
  }
  session_.OpenImage(image, loadOtherTitle, std::move(*dictionary));
  // The modules go back in after the image. They may have been changed by the reading, and the
  // session still holds them as they were before it.
  if (modules && !modules->empty()) {
    session_.OpenModules(std::move(*modules));
  }
  return true;
}

std::optional<std::vector<scriptjobs::LoadedCcsModule>> ScriptWindowCommands::ModulesReadWith(
    const compressor::RomDictionary& dictionary) {
  // Modules opened before any image kept the line naming their dictionary
  // and their codes as they stand; they are read through it now, as if
  // opened with this image, or the image is refused. Those read with an
  // image before hold their text written out, good with any image.
  std::vector<scriptjobs::LoadedCcsModule> modules = session_.Text().Visit(
      [](const auto&) { return std::vector<scriptjobs::LoadedCcsModule>{}; },
      [](const std::vector<scriptjobs::LoadedCcsModule>& held) { return held; });
  // inUse keeps a pointer to this dictionary, so it has to live until the loop is done.
  const compressor::Dictionary expandWith(dictionary.table);
  const scriptjobs::CcsDictionaryInUse inUse{&expandWith, scriptjobs::NameOf(dictionary), {}};
  std::vector<std::string> refusals;
  for (scriptjobs::LoadedCcsModule& loaded : modules) {
    // A module already read with an image is passed over; it goes back in the list unchanged.
    if (loaded.readThroughDictionary) {
      continue;
    }
    // Refusals are gathered rather than ending the loop, so that one message names every module
    // that does not agree. The loop works on copies, so the session's modules are unchanged
    // whatever happens here.
    if (auto refusal = scriptjobs::ReadThroughDictionaryLine(loaded.file, loaded.module, &inUse)) {
      refusals.push_back(std::move(*refusal));
    }
    loaded.readThroughDictionary = true;
  }
  if (!refusals.empty()) {
    Say(ImageRefusedByModulesWords(std::move(refusals)), MessageIcon::kCritical);
    return std::nullopt;
  }
  return modules;
}

// Needs an open image. It reads the file afresh but leaves the session's dictionary alone; only
// Apply hands the result to ReplaceDictionary. A failed read has been shown when nothing comes
// back.
std::optional<compressor::RomDictionary> ScriptWindowCommands::ReadImageAgain() {
  scriptjobs::ImageDictionaryOutcome outcome;
  {
    dialogs::WaitPointer wait(dialogs_);
    outcome =
        scriptjobs::ReadImageDictionary(*session_.Image(), session_.LoadsOtherTitle(), openFile_);
  }
  return TakeDictionary(*session_.Image(), std::move(outcome));
}

std::filesystem::path ScriptWindowCommands::DialogFolder(bool imageFirst) const {
  std::optional<std::filesystem::path> imageFolder;
  if (session_.Image()) {
    imageFolder = FolderHolding(*session_.Image());
  }
  // Both folders are tried, only the order differs. For a script dialog with text from /work/text
  // and an image in /work/rom, the first is offered, then the second if the first is gone, then
  // the home folder.
  const std::optional<std::filesystem::path> order[] = {imageFirst ? imageFolder : textFolder_,
                                                        imageFirst ? textFolder_ : imageFolder};
  for (const auto& folder : order) {
    std::error_code error;
    // The lookup reports through an error code, so a folder removed since it was used is passed
    // over instead of throwing.
    if (folder && std::filesystem::is_directory(*folder, error)) {
      return *folder;
    }
  }
  return systemtext::HomeFolder();
}

// Reads all the files before touching the session, so one that cannot be read leaves the earlier
// text open. The list must not be empty, as its first file gives the folder for later dialogs.
bool ScriptWindowCommands::ReadScripts(const std::vector<std::filesystem::path>& files) {
  std::vector<scriptjobs::ScriptText> scripts;
  std::vector<std::string> failures;
  {
    dialogs::WaitPointer wait(dialogs_);
    for (const std::filesystem::path& file : files) {
      auto read = scriptjobs::ReadScriptText(file, openFile_);
      if (auto* script = std::get_if<scriptjobs::ScriptText>(&read)) {
        scripts.push_back(std::move(*script));
      } else {
        const auto& unreadable = std::get<scriptjobs::TextFileUnreadable>(read);
        failures.push_back(housewords::FileFailureWords(unreadable.path, unreadable.error));
      }
    }
  }
  // As on the command line, a script with a file missing is not a script.
  if (!failures.empty()) {
    Say(ScriptsUnreadableWords(std::move(failures)), MessageIcon::kCritical);
    return false;
  }
  textFolder_ = FolderHolding(files.front());
  // Plain scripts belong to no project. Leaving the old path here would keep CanSaveProject true
  // for a project whose modules are no longer open.
  project_.reset();
  session_.OpenScripts(std::move(scripts));
  return true;
}

bool ScriptWindowCommands::ReadScriptsOrModules(const OpenedFiles& files) {
  if (!files.modules.empty()) {
    return ReadModules(files.modules);
  }
  // With neither kind given this is false without a message, and ReadScripts is never called with
  // an empty list.
  return !files.scripts.empty() && ReadScripts(files.scripts);
}

bool ScriptWindowCommands::ReadModules(const std::vector<std::filesystem::path>& paths) {
  // With an image open, a module that names another dictionary than the
  // image's is refused here, since its codes would read as other text.
  std::optional<compressor::Dictionary> expandWith;
  std::optional<scriptjobs::CcsDictionaryInUse> inUse;
  // With no image, a null pointer is passed to the load below and nothing is compared;
  // ModulesReadWith does that once an image is opened.
  if (const auto& dictionary = session_.Dictionary(); dictionary && dictionary->image) {
    expandWith.emplace(dictionary->table);
    // Points into expandWith, which is why both stand outside the if: they must outlive the load.
    inUse = scriptjobs::CcsDictionaryInUse{&*expandWith, scriptjobs::NameOf(*dictionary), {}};
  }
  scriptjobs::CcsModulesLoaded opened;
  {
    dialogs::WaitPointer wait(dialogs_);
    opened = scriptjobs::LoadCcsModulesAt(paths, openFile_, inUse ? &*inUse : nullptr);
  }
  auto* modules = std::get_if<std::vector<scriptjobs::LoadedCcsModule>>(&opened);
  if (modules == nullptr) {
    Say(ModulesUnopenedWords(opened, paths), MessageIcon::kCritical);
    return false;
  }
  textFolder_ = FolderHolding(paths.front());
  std::error_code error;
  // Only a single path can be a project, and only when Project.snake lies directly in it. A lone
  // .ccs file fails the test, as nothing lies below a file, and so do two project folders opened
  // together. SaveCompressedProject depends on this path.
  project_ =
      paths.size() == 1 && std::filesystem::is_regular_file(paths.front() / "Project.snake", error)
          ? std::optional(paths.front())
          : std::nullopt;
  session_.OpenModules(std::move(*modules));
  return true;
}

void ScriptWindowCommands::ChangeSettings(const ScriptSettings& settings) {
  // This drops the fit and its ticks, so the count that follows also clears the proposal from the
  // window.
  session_.ChangeSettings(settings);
  CountAndShow();
}

void ScriptWindowCommands::CountAndShow() {
  std::optional<scriptjobs::TemporaryFileFailed> failed;
  {
    dialogs::WaitPointer wait(dialogs_);
    failed = session_.CountUsage();
  }
  // Shown even after a failed count, since the image or text has changed all the same; the session
  // then holds no usage. The message comes after, over a window that is up to date.
  view_.ShowAll();
  if (failed) {
    Say(TemporaryFileWords(*failed), MessageIcon::kCritical);
  }
}

// ---- The fit ----------------------------------------------------------------

bool ScriptWindowCommands::StartFit(bool again) {
  const CommandStates commands = session_.Commands();
  // Asked here although the session asks again: the session returns the same empty value for a fit
  // it would not start, which Started would report as started.
  if (!(again ? commands.fitAgain : commands.fit)) {
    return false;
  }
  return Started([this, again] { return session_.StartFit(again); });
}

bool ScriptWindowCommands::StartLongerSearch() {
  if (!session_.Commands().searchLonger) {
    return false;
  }
  return Started([this] { return session_.StartLongerSearch(); });
}

// Runs one of the session's two starts and turns its answer into whether a fit is now running. It
// is true only if the caller has checked that the command is allowed.
bool ScriptWindowCommands::Started(
    const std::function<std::optional<scriptjobs::NoTextToFit>()>& start) {
  std::optional<scriptjobs::NoTextToFit> noText;
  {
    dialogs::WaitPointer wait(dialogs_);
    noText = start();
  }
  if (noText) {
    Say(kNoTextToFitWords, MessageIcon::kCritical);
    return false;
  }
  return true;
}

void ScriptWindowCommands::FinishFit() {
  FitEnding ending;
  {
    dialogs::WaitPointer wait(dialogs_);
    // To be called once the session's FitHasEnded is true, as the session takes the run and its
    // starting data without looking whether they are there.
    ending = session_.CollectFit();
  }
  // Comes before the messages because the run is over whatever its ending, and the commands it had
  // turned off are on again. A fit shown or cancelled on its way gets no message.
  view_.ShowFit();
  if (const auto* failed = std::get_if<FitFailed>(&ending)) {
    Say(FitFailedWords(*failed), MessageIcon::kCritical);
  } else if (const auto* temporary = std::get_if<scriptjobs::TemporaryFileFailed>(&ending)) {
    Say(TemporaryFileWords(*temporary), MessageIcon::kCritical);
  }
}

bool ScriptWindowCommands::CancelFit() {
  if (!session_.IsFitting()) {
    // False tells the caller that there was nothing to cancel.
    return false;
  }
  session_.CancelFit();
  return true;
}

// ---- Apply and save --------------------------------------------------------

void ScriptWindowCommands::Apply() {
  if (!session_.Commands().apply) {
    return;
  }
  const std::filesystem::path image = *session_.Image();
  // Writing to the image needs an explicit Yes; No is the default answer, so confirming without a
  // choice changes nothing.
  const Answer answer =
      dialogs_.ShowMessage({ApplyQuestion(session_.Fit()->proposal.size(), image), kProgramTitle,
                            MessageIcon::kNone, MessageButtons::kYesNo, Answer::kNo});
  if (answer != Answer::kYes) {
    return;
  }
  ApplyOutcome outcome;
  {
    dialogs::WaitPointer wait(dialogs_);
    outcome = ApplyProposal(session_.MakeApplyRequest(saveCopy_), openFile_);
  }
  const auto* applied = std::get_if<ProposalApplied>(&outcome);
  // A refused apply leaves the session alone: the proposal stays on show and can be tried again or
  // saved.
  if (applied == nullptr) {
    Say(dialogs::MessageLines(ApplyRefusalWords(outcome, image)), MessageIcon::kCritical);
    return;
  }
  Say(AppliedWords(*applied, image), MessageIcon::kInformation);
  // What is on disk now is what the window shows.
  session_.ReplaceDictionary(ReadImageAgain());
  // The fit is gone by now, as ReplaceDictionary drops it. The table shows what the new dictionary
  // earns, or no usage if the image could not be read back and was closed.
  CountAndShow();
}

void ScriptWindowCommands::SaveCompressed() {
  if (!session_.Commands().saveCompressed) {
    return;
  }
  // The session holds scripts or modules, and Visit calls the handler for the kind that is open.
  session_.Text().Visit(
      [this](const std::vector<scriptjobs::ScriptText>& scripts) { SaveScripts(scripts); },
      [this](const std::vector<scriptjobs::LoadedCcsModule>& modules) { SaveModules(modules); });
}

std::optional<compressor::Dictionary> ScriptWindowCommands::DictionaryOnDisk() {
  // The image's dictionary as it is on disk now, which the game will read.
  const std::optional<compressor::RomDictionary> onDisk = ReadImageAgain();
  if (!onDisk) {
    return std::nullopt;
  }
  return compressor::Dictionary(onDisk->table);
}

void ScriptWindowCommands::SaveScripts(const std::vector<scriptjobs::ScriptText>& scripts) {
  // Read once, before the first dialog, so that all the scripts of one save are compressed with
  // the same dictionary even if the image changes while the dialogs are open.
  const std::optional<compressor::Dictionary> onDisk = DictionaryOnDisk();
  if (!onDisk) {
    return;
  }
  const compressor::Dictionary& dictionary = *onDisk;
  const compressor::EncoderKind encoding = session_.Settings().encoding;
  // Gathers one line or so for each script, to be shown in a single message at the end.
  std::vector<std::string> saved;
  for (const scriptjobs::ScriptText& script : scripts) {
    const auto target =
        dialogs_.AskSaveFile({"Save Compressed " + systemtext::Utf8FromPath(script.path.filename()),
                              kTextFilter, DialogFolder(false)});
    if (!target) {
      // Cancelling one dialog ends the whole save, but what was written stays. With three scripts
      // and a cancel at the second, the message tells of the first alone.
      break;
    }
    std::variant<scriptjobs::CompressedScript, scriptjobs::TemporaryFileFailed> compressed;
    std::optional<TextFileFailed> failed;
    {
      dialogs::WaitPointer wait(dialogs_);
      compressed = scriptjobs::CompressScript(script, dictionary, encoding,
                                              session_.Settings().readGroups, session_.Encoders());
      // The target is written only when there is compressed text, so a failed temporary file
      // leaves the chosen file untouched.
      if (const auto* text = std::get_if<scriptjobs::CompressedScript>(&compressed)) {
        failed = SaveTextFile(*target, text->text, openFile_);
      }
    }
    if (const auto* temporary = std::get_if<scriptjobs::TemporaryFileFailed>(&compressed)) {
      saved.push_back(TemporaryFileWords(*temporary));
    } else if (failed) {
      saved.push_back(TextFileFailureWords(*failed));
    }
    if (std::holds_alternative<scriptjobs::TemporaryFileFailed>(compressed) || failed) {
      // The lines for scripts saved before the failure are still in the list, so the message tells
      // which files are on disk as well as where the save stopped.
      saved.push_back(kNothingMoreSavedWords);
      Say(dialogs::MessageLines(saved), MessageIcon::kCritical);
      return;
    }
    saved.push_back(
        SavedScriptWords(*target, script.path, encoding,
                         std::get<scriptjobs::CompressedScript>(compressed).refusedLines));
  }
  // Empty when the first dialog was cancelled; there is then nothing to tell.
  if (!saved.empty()) {
    Say(dialogs::MessageLines(saved), MessageIcon::kInformation);
  }
}

void ScriptWindowCommands::SaveModules(const std::vector<scriptjobs::LoadedCcsModule>& modules) {
  const auto folder =
      dialogs_.AskFolder({"Save Compressed Modules", DialogFolder(false), /*mayBeNew=*/true});
  if (!folder) {
    return;
  }
  // Targets, folder and question all come before the image is read and the modules are written, so
  // a refusal or a No up to there leaves the folder as it was.
  const scriptjobs::ModuleSaveTargets targets = scriptjobs::ModuleTargets(modules, *folder);
  const auto* paths = std::get_if<std::vector<std::filesystem::path>>(&targets);
  if (paths == nullptr) {
    Say(ModuleTargetsRefusedWords(targets), MessageIcon::kCritical);
    return;
  }
  const scriptjobs::SaveFolderState state = scriptjobs::LookAtSaveFolder(*folder);
  if (const auto* refused = std::get_if<scriptjobs::SaveFolderRefused>(&state)) {
    Say(SaveFolderRefusedWords(*refused, *folder), MessageIcon::kCritical);
    return;
  }
  // Files about to be replaced are the weightier news, so they are what the
  // one question names; a folder that holds only other things is named too.
  std::string question;
  if (const auto existing = scriptjobs::ExistingTargets(*paths); !existing.empty()) {
    question = ReplaceModulesQuestion(existing, *folder);
  } else if (const auto* holds = std::get_if<scriptjobs::SaveFolderHolds>(&state)) {
    question = FolderNotEmptyQuestion(*holds, *folder);
  }
  // An empty question means that nothing is in the way, and the save goes on without asking.
  if (!question.empty() &&
      dialogs_.ShowMessage({question, kProgramTitle, MessageIcon::kNone, MessageButtons::kYesNo,
                            Answer::kNo}) != Answer::kYes) {
    return;
  }
  // The image's dictionary as it is on disk now, which the modules name.
  const std::optional<compressor::RomDictionary> onDisk = ReadImageAgain();
  if (!onDisk) {
    return;
  }
  // The compression and the name given with it both come from this one read, so the modules name
  // the same dictionary their codes were made with.
  const compressor::Dictionary dictionary(onDisk->table);
  const compressor::EncoderKind encoding = session_.Settings().encoding;
  scriptjobs::ModuleSaveOutcome outcome;
  {
    dialogs::WaitPointer wait(dialogs_);
    outcome = scriptjobs::SaveCompressedModules(modules, *paths, dictionary,
                                                {encoding, scriptjobs::NameOf(*onDisk)},
                                                session_.Encoders(), openFile_);
  }
  // Only a complete save gets the information icon; any other outcome is shown as critical, with
  // words that tell how far it came.
  Say(ModuleSaveWords(outcome, *folder, encoding),
      std::holds_alternative<scriptjobs::ModulesSaved>(outcome) ? MessageIcon::kInformation
                                                                : MessageIcon::kCritical);
}

void ScriptWindowCommands::SaveListTo(const std::filesystem::path& target) {
  // Success is silent; only a failure is told. The fit is read unchecked, so callers first make
  // sure that saveProposal is on.
  if (const auto failed =
          SaveTextFile(target, scriptjobs::ProposalListText(session_.Fit()->proposal), openFile_)) {
    Say(TextFileFailureWords(*failed), MessageIcon::kCritical);
  }
}

void ScriptWindowCommands::SaveTableTo(const std::filesystem::path& target) {
  // Uses the dictionary the session holds rather than reading the image again, since the fitted
  // table is a change of that one. The list holds only the changed entries, while this takes the
  // whole table.
  const std::string text = scriptjobs::ProposalTableText(*session_.Image(), *session_.Dictionary(),
                                                         session_.Fit()->result.table);
  if (const auto failed = SaveTextFile(target, text, openFile_)) {
    Say(TextFileFailureWords(*failed), MessageIcon::kCritical);
  }
}

void ScriptWindowCommands::SaveProposalAsList() {
  if (!session_.Commands().saveProposal) {
    return;
  }
  // A cancelled dialog gives no target and ends the command without a word.
  if (const auto target =
          dialogs_.AskSaveFile({"Save Proposal as List", kTextFilter, DialogFolder(true)})) {
    SaveListTo(*target);
  }
}

void ScriptWindowCommands::SaveProposalAsTable() {
  if (!session_.Commands().saveProposal) {
    return;
  }
  if (const auto target =
          dialogs_.AskSaveFile({"Save Proposal as Table", kTableFilter, DialogFolder(true)})) {
    SaveTableTo(*target);
  }
}

void ScriptWindowCommands::SaveProposal() {
  if (!session_.Commands().saveProposal) {
    return;
  }
  if (const auto target =
          dialogs_.AskSaveFile({"Save Proposal", kProposalFilter, DialogFolder(true)})) {
    // The ending of the chosen name decides the form: words.tbl or WORDS.TBL is written as a
    // table, words.txt or a name without an ending as a list.
    if (target->extension() == ".tbl" || target->extension() == ".TBL") {
      SaveTableTo(*target);
    } else {
      SaveListTo(*target);
    }
  }
}

}  // namespace scriptwindow
