// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/script_window_words.h"

#include <algorithm>

#include "dialogs/dialogs.h"
#include "gametext/code_notation.h"
#include "housewords/file_words.h"
#include "housewords/rom_refusal_words.h"
#include "scriptjobs/ccs_module_files.h"
#include "scriptjobs/fit_progress_words.h"
#include "systemtext/utf8_path.h"
#include "tableeditor/write_words.h"

namespace scriptwindow {

using housewords::FileNameWords;
using tableeditor::CountWords;

// Builds the texts the script window and its dialogs show: the line of open files, the usage and
// fit figures, the questions asked before a write, and the sentences that tell how an open, fit,
// apply or save ended. The functions keep no state and write no file; each takes a result produced
// elsewhere and returns a string. Results that are variants are tested one alternative at a time,
// and the outcome's own words come before a closing sentence such as "Nothing was saved."
// Questions break their lines with "\r" and message lists go through dialogs::MessageLines, while
// the refused lines and the fit summary use "\n".
std::string EncodingWords(compressor::EncoderKind encoding) {
  return encoding == compressor::EncoderKind::kShortest ? "fewest bytes" : "greedy";
}

namespace {

// The folders modules were found in, each once, in the order first met.
std::vector<std::string> ModuleFolders(const std::vector<scriptjobs::LoadedCcsModule>& modules) {
  std::vector<std::string> folders;
  for (const scriptjobs::LoadedCcsModule& read : modules) {
    // Folders are compared as UTF-8 text, so two spellings of one folder count as two. Modules
    // found in a, b and a again give a, b.
    std::string name = systemtext::Utf8FromPath(scriptjobs::FoundInFolder(read.file));
    if (std::find(folders.begin(), folders.end(), name) == folders.end()) {
      folders.push_back(std::move(name));
    }
  }
  return folders;
}

// At most a few names, then how many more.
std::string SomeNames(const std::vector<std::filesystem::path>& files) {
  constexpr std::size_t kShown = 5;
  std::string names;
  // Seven files give five names and " and 2 more"; exactly five give the names alone.
  for (std::size_t at = 0; at < files.size() && at < kShown; ++at) {
    names += (at == 0 ? "" : ", ") + FileNameWords(files[at]);
  }
  // The test also guards the subtraction below it, which is unsigned and would wrap around with
  // fewer than five files.
  if (files.size() > kShown) {
    names += " and " + std::to_string(files.size() - kShown) + " more";
  }
  return names;
}

}  // namespace

std::string OpenFilesWords(const ScriptSession& session) {
  std::string files;
  if (session.Image()) {
    files = "Image: " + systemtext::Utf8FromPath(*session.Image());
  }
  // The lambdas read `files` by reference while it still holds only the image's part: Visit
  // returns its whole string before anything is appended. That is how they know whether a gap is
  // needed in front of their own words.
  files += session.Text().Visit(
      [&files](const std::vector<scriptjobs::ScriptText>& scripts) {
        std::string named;
        for (std::size_t at = 0; at < scripts.size(); ++at) {
          // Four spaces go before every path except one that opens the line, and the label stands
          // only before the first script. An image x with scripts a and b reads "Image: x
          // Scripts: a    b". The std::string around the label is needed, since two character
          // pointers cannot be added.
          named += (files.empty() && named.empty() ? "" : "    ") +
                   std::string(at == 0 ? "Scripts: " : "") +
                   systemtext::Utf8FromPath(scripts[at].path);
        }
        return named;
      },
      [&files](const std::vector<scriptjobs::LoadedCcsModule>& modules) {
        std::string named =
            "CCScript modules: " + CountWords(modules.size(), "module", "modules") + " in ";
        const std::vector<std::string> folders = ModuleFolders(modules);
        for (std::size_t at = 0; at < folders.size(); ++at) {
          named += (at == 0 ? "" : ", ") + folders[at];
        }
        return (files.empty() ? "" : "    ") + named;
      });
  // Reached with nothing in `files` only when there is no image and an empty list of scripts,
  // because the modules' branch always returns some words.
  return files.empty() ? kNothingOpenWords : files;
}

std::string UsageFiguresWords(const scriptjobs::ScriptUsage& usage,
                              compressor::EncoderKind encoding) {
  // Counts of modules, when present, decide the wording: the whole line is then built by
  // ModuleUsageFiguresWords and none of the words below are used.
  if (usage.modules) {
    return ModuleUsageFiguresWords(usage, *usage.modules, encoding);
  }
  const scriptjobs::EntryUsageFigures& figures = usage.figures;
  std::string words = CountWords(figures.lines, "line", "lines") + ", " +
                      CountWords(figures.characters, "character", "characters") + ", " +
                      CountWords(figures.bytes, "byte", "bytes") +
                      " with the image's dictionary (" + EncodingWords(encoding) + "), " +
                      CountWords(figures.neverUsed, "entry", "entries") + " never used";
  // The refused part is left out when the count is zero. Its "(below)" points outside this string,
  // so whatever shows the line must put the refused lines under it.
  if (figures.refusedLines != 0) {
    words += ", " + CountWords(figures.refusedLines, "line", "lines") + " refused (below)";
  }
  return words;
}

std::string ModuleUsageFiguresWords(const scriptjobs::ScriptUsage& usage,
                                    const compressor::CcsCounts& counts,
                                    compressor::EncoderKind encoding) {
  const scriptjobs::EntryUsageFigures& figures = usage.figures;
  // Two sources are mixed here: modules, text strings, characters (counts.textBytes) and code
  // bytes come from `counts`, while the compressed bytes and the entries never used come from
  // usage.figures.
  std::string words = CountWords(counts.modules, "module", "modules") + ", " +
                      CountWords(counts.textStrings, "text string", "text strings") + ", " +
                      CountWords(counts.textBytes, "character", "characters") + ", " +
                      CountWords(figures.bytes, "byte", "bytes") +
                      " of text with the image's dictionary (" + EncodingWords(encoding) + "), " +
                      CountWords(counts.CodeBytes(), "code byte", "code bytes") + ", " +
                      CountWords(figures.neverUsed, "entry", "entries") + " never used";
  // The same field that counts lines for scripts is worded as runs of text for modules.
  if (figures.refusedLines != 0) {
    words +=
        ", " + CountWords(figures.refusedLines, "run of text", "runs of text") + " refused (below)";
  }
  return words;
}

std::string RefusedLinesText(const std::vector<std::string>& refusedLines) {
  std::string text;
  for (const std::string& line : refusedLines) {
    // Every line gets its newline, the last one too, so no refused lines give an empty text.
    text += line + "\n";
  }
  return text;
}

std::string LoadOtherTitleQuestion(const std::filesystem::path& image,
                                   const gametext::RomImageCheck& check) {
  return housewords::OtherTitleWords(image, check) + "\r\rLoad it anyway?";
}

std::string TwoImagesWords(const std::filesystem::path& first,
                           const std::filesystem::path& second) {
  return FileNameWords(first) + " and " + FileNameWords(second) +
         " both have the size of a ROM image; open one image at a time.";
}

std::string MissingFileWords(const std::filesystem::path& path) {
  return FileNameWords(path) +
         " does not exist: no file or folder has that name. Nothing was opened.";
}

std::string ScriptsUnreadableWords(std::vector<std::string> failures) {
  // The list is taken by value, so the closing sentence is added to this function's copy and the
  // caller's failures stay as they were.
  failures.push_back("No script was opened.");
  return dialogs::MessageLines(failures);
}

std::string TemporaryFileWords(const scriptjobs::TemporaryFileFailed& failed) {
  // A sentence of its own in a window, where the command line puts its name
  // in front.
  std::string words = housewords::TemporaryFileFailureWords(failed.error);
  // Overwrites the first character whatever it is, so it relies on TemporaryFileFailureWords
  // returning a text that is not empty and whose first word takes a capital T. A change to that
  // wording has to be checked against this line.
  words.front() = 'T';
  return words;
}

std::string ScriptsAndModulesWords(const std::filesystem::path& script,
                                   const std::filesystem::path& module) {
  return FileNameWords(script) + " is a script, " + FileNameWords(module) +
         " leads to CCScript modules: open scripts or modules, not both.";
}

std::string ModulesUnopenedWords(const scriptjobs::CcsModulesLoaded& opened,
                                 const std::vector<std::filesystem::path>& paths) {
  std::vector<std::string> words;
  // Each way of failing brings its own words. An outcome that is none of these four adds nothing,
  // and the message would then be only the closing sentence, so this is to be called after a
  // failed opening.
  if (const auto* refusal = std::get_if<scriptjobs::CcsModuleFilesRefusal>(&opened)) {
    words.push_back(scriptjobs::CcsModuleFilesMessage(*refusal));
  } else if (std::holds_alternative<scriptjobs::NoCcsModuleFound>(opened)) {
    words.push_back(scriptjobs::NoCcsModuleFoundMessage(paths));
  } else if (const auto* unreadable = std::get_if<scriptjobs::TextFileUnreadable>(&opened)) {
    words.push_back(housewords::FileFailureWords(unreadable->path, unreadable->error));
  } else if (const auto* refused = std::get_if<scriptjobs::CcsModulesRefused>(&opened)) {
    // Assigning replaces the list, which is why the closing sentence is pushed after the whole
    // chain and not before it.
    words = refused->messages;
  }
  words.push_back("No module was opened.");
  return dialogs::MessageLines(words);
}

std::string ImageRefusedByModulesWords(std::vector<std::string> refusals) {
  refusals.push_back(
      "The image was not opened: the modules open were compressed with another dictionary. Open "
      "them with the image they were compressed with, or open the image first.");
  return dialogs::MessageLines(refusals);
}

std::string FitProgressLine(const compressor::FitProgress& progress, std::uint64_t codeBytes) {
  return "Fitting: " + scriptjobs::FitProgressWords(progress, codeBytes);
}

std::string FitFailedWords(const FitFailed& failed) {
  return "The fit failed: " + failed.what;
}

std::string FitSummaryText(const FinishedFit& fit) {
  std::string text;
  for (const std::string& line : fit.summary) {
    // The newline goes before a line and only once there is text, so the summary ends without a
    // break, unlike RefusedLinesText.
    text += (text.empty() ? "" : "\n") + line;
  }
  // The kept entries share one line, each as its dictionary code after a space, with a full stop
  // at the end. The line is absent when nothing was kept.
  if (!fit.kept.empty()) {
    std::string kept = "Kept as they are:";
    for (const std::size_t index : fit.kept) {
      kept += " " + gametext::DictionaryCodeText(index);
    }
    text += (text.empty() ? "" : "\n") + kept + ".";
  }
  return text;
}

std::string ApplyQuestion(std::size_t entries, const std::filesystem::path& image) {
  return "Write the " + CountWords(entries, "entry", "entries") + " of the proposal into " +
         FileNameWords(image) +
         "?\r\rEvery text compressed with the old dictionary must be compressed again.";
}

std::string AppliedWords(const ProposalApplied& applied, const std::filesystem::path& image) {
  std::vector<std::string> words;
  // No writes is a success with nothing to do, not a failure, and gets its own sentence.
  if (applied.writes.empty()) {
    words.push_back("The image already holds the proposal; nothing was written.");
  } else {
    words.push_back(CountWords(applied.writes.size(), "entry", "entries") + " written into " +
                    FileNameWords(image) + ".");
  }
  // The copy is reported apart from the writes, so it is named even when the image already held
  // the proposal.
  if (applied.copy) {
    words.push_back("The image was first copied to " + FileNameWords(*applied.copy) + ".");
  }
  return dialogs::MessageLines(words);
}

std::string SavedScriptWords(const std::filesystem::path& target,
                             const std::filesystem::path& script, compressor::EncoderKind encoding,
                             std::size_t refusedLines) {
  return FileNameWords(target) + ": " + FileNameWords(script) + " compressed (" +
         EncodingWords(encoding) + ")" +
         (refusedLines == 0
              ? "."
              : ", " + CountWords(refusedLines, "line", "lines") + " refused and written empty.");
}

std::string ModuleTargetsRefusedWords(const scriptjobs::ModuleSaveTargets& targets) {
  if (const auto* own = std::get_if<scriptjobs::ModulesOwnFolder>(&targets)) {
    return scriptjobs::ModulesOwnFolderWords(*own) +
           ": choose another folder for the compressed modules. Nothing was saved.";
  }
  if (const auto* clash = std::get_if<scriptjobs::CcsOutputClash>(&targets)) {
    // Every kind other than kTwoModulesOnePath gets the second wording, so a new kind of clash
    // would be described as saving over an open module until it has a branch here.
    return clash->kind == scriptjobs::CcsOutputClash::Kind::kTwoModulesOnePath
               ? "Two modules would both be saved as " + FileNameWords(clash->output) +
                     ". Nothing was saved."
               : "A module would be saved over " + FileNameWords(clash->output) +
                     ", which is one of the modules open. Nothing was saved.";
  }
  // Targets that are neither refusal give an empty text, so an empty result means there is nothing
  // to say.
  return {};
}

std::string SaveFolderRefusedWords(const scriptjobs::SaveFolderRefused& refused,
                                   const std::filesystem::path& folder) {
  using Kind = scriptjobs::SaveFolderRefused::Kind;
  // `folder` is the one chosen and refused.path the one that stands in the way; for
  // kNoParentFolder they differ, the path being the parent that does not exist. There is no
  // default case, so a kind not listed falls through to the empty text at the end.
  switch (refused.kind) {
    case Kind::kNotAFolder:
      return FileNameWords(refused.path) +
             " is a file, not a folder: choose a folder for the compressed modules. Nothing "
             "was saved.";
    case Kind::kNoParentFolder:
      return "The folder " + FileNameWords(folder) + " cannot be made: the folder " +
             FileNameWords(refused.path) +
             " it would be made in does not exist. Choose a folder that exists, or type the "
             "name of a new one inside it. Nothing was saved.";
    case Kind::kUnlisted:
      // The system error is repacked as a gametext::FileError so that FileErrorWords can word it
      // like the failures of files.
      return "The folder " + FileNameWords(refused.path) + " could not be listed (" +
             housewords::FileErrorWords(
                 gametext::FileError(refused.error.value(), refused.error.message())) +
             "). Nothing was saved.";
  }
  return {};
}

std::string FolderNotEmptyQuestion(const scriptjobs::SaveFolderHolds& holds,
                                   const std::filesystem::path& folder) {
  constexpr std::size_t kNamed = 3;
  // holds.names lists files and folders together and holds.folders counts the folders among them,
  // so it must not exceed the number of names or the unsigned difference wraps. Five names with
  // two folders are "3 files and 2 folders", followed by three names and " and 2 more".
  const std::size_t files = holds.names.size() - holds.folders;
  // A kind with a count of zero is not mentioned. With no names at all the sentence would have a
  // gap after "holds", so the question is meant for a folder that holds something.
  std::string what = files == 0 ? "" : CountWords(files, "file", "files");
  if (holds.folders != 0) {
    what += (what.empty() ? "" : " and ") + CountWords(holds.folders, "folder", "folders");
  }
  std::string names;
  for (std::size_t at = 0; at < holds.names.size() && at < kNamed; ++at) {
    names += (at == 0 ? "" : ", ") + FileNameWords(holds.names[at]);
  }
  if (holds.names.size() > kNamed) {
    names += " and " + std::to_string(holds.names.size() - kNamed) + " more";
  }
  return "The folder " + FileNameWords(folder) + " already holds " + what + ": " + names +
         ".\r\rSave the compressed modules in it anyway?";
}

std::string ReplaceModulesQuestion(const std::vector<std::filesystem::path>& existing,
                                   const std::filesystem::path& folder) {
  // Verb and pronoun both follow the count: one file "has" the name and is replaced as "it", two
  // "have" it and are replaced as "them". SomeNames keeps a long list to five names.
  return CountWords(existing.size(), "file", "files") + " in " + FileNameWords(folder) +
         (existing.size() == 1 ? " has" : " have") +
         " the name of a compressed module: " + SomeNames(existing) + ".\r\rReplace " +
         (existing.size() == 1 ? "it" : "them") + "?";
}

std::string ModuleSaveWords(const scriptjobs::ModuleSaveOutcome& outcome,
                            const std::filesystem::path& folder, compressor::EncoderKind encoding) {
  // Success returns at once as a single sentence; the branches below gather several lines for
  // MessageLines.
  if (const auto* saved = std::get_if<scriptjobs::ModulesSaved>(&outcome)) {
    return CountWords(saved->modules, "module", "modules") + " compressed (" +
           EncodingWords(encoding) + ") and saved in " + FileNameWords(folder) + ".";
  }
  std::vector<std::string> words;
  if (const auto* refused = std::get_if<scriptjobs::CcsModulesRefused>(&outcome)) {
    words = refused->messages;
    words.push_back("Nothing was saved.");
  } else if (const auto* temporary = std::get_if<scriptjobs::TemporaryFileFailed>(&outcome)) {
    words.push_back(TemporaryFileWords(*temporary));
    words.push_back("Nothing was saved.");
  } else if (const auto* notAll = std::get_if<scriptjobs::FilesNotAllPlaced>(&outcome)) {
    // "Nothing was saved." is not added here as it is for the two outcomes above;
    // PlacementMessages alone tells what became of the files.
    words = scriptjobs::PlacementMessages(scriptjobs::AsPlacement(*notAll));
  }
  return dialogs::MessageLines(words);
}

std::string TextFileFailureWords(const TextFileFailed& failed) {
  std::string words = housewords::FileFailureWords(failed.file, failed.error);
  // The second line appears only when a partly written file is still on disk, and names it so that
  // the user can find it.
  if (failed.leftBehind) {
    words += "\rWhat was written of it could not be removed: it is still " +
             housewords::FileNameWords(*failed.leftBehind) + ".";
  }
  return words;
}

}  // namespace scriptwindow
