// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/script_window_words.h"

#include "commandline/reporter.h"
#include "dialogs/dialogs.h"
#include "gametext/code_notation.h"
#include "scriptjobs/fit_progress_words.h"
#include "systemtext/utf8_path.h"
#include "tableeditor/write_words.h"

namespace scriptwindow {

using commandline::FileNameWords;
using tableeditor::CountWords;

std::string EncodingWords(compressor::EncoderKind encoding) {
  return encoding == compressor::EncoderKind::kShortest ? "fewest bytes" : "greedy";
}

std::string OpenFilesWords(const ScriptSession& session) {
  std::string files;
  if (session.Image()) {
    files = "Image: " + systemtext::Utf8FromPath(*session.Image());
  }
  const std::vector<scriptjobs::ScriptText>& scripts = session.Scripts();
  for (std::size_t at = 0; at < scripts.size(); ++at) {
    files += (files.empty() ? "" : "    ") + std::string(at == 0 ? "Scripts: " : "") +
             systemtext::Utf8FromPath(scripts[at].path);
  }
  return files.empty() ? kNothingOpenWords : files;
}

std::string UsageFiguresWords(const scriptjobs::ScriptUsage& usage,
                              compressor::EncoderKind encoding) {
  const scriptjobs::EntryUsageFigures& figures = usage.figures;
  std::string words = CountWords(figures.lines, "line", "lines") + ", " +
                      CountWords(figures.characters, "character", "characters") + ", " +
                      CountWords(figures.bytes, "byte", "bytes") +
                      " with the image's dictionary (" + EncodingWords(encoding) + "), " +
                      CountWords(figures.neverUsed, "entry", "entries") + " never used";
  if (figures.refusedLines != 0) {
    words += ", " + CountWords(figures.refusedLines, "line", "lines") + " refused (below)";
  }
  return words;
}

std::string RefusedLinesText(const std::vector<std::string>& refusedLines) {
  std::string text;
  for (const std::string& line : refusedLines) {
    text += line + "\n";
  }
  return text;
}

std::string TwoImagesWords(const std::filesystem::path& first,
                           const std::filesystem::path& second) {
  return FileNameWords(first) + " and " + FileNameWords(second) +
         " both have the size of a ROM image; open one image at a time.";
}

std::string ScriptsUnreadableWords(std::vector<std::string> failures) {
  failures.push_back("No script was opened.");
  return dialogs::MessageLines(failures);
}

std::string TemporaryFileWords(const scriptjobs::TemporaryFileFailed& failed) {
  return commandline::TemporaryFileFailureWords(failed.error);
}

std::string FitProgressLine(const compressor::FitProgress& progress) {
  return "Fitting: " + scriptjobs::FitProgressWords(progress);
}

std::string FitFailedWords(const FitFailed& failed) {
  return "The fit failed: " + failed.what;
}

std::string FitSummaryText(const ShownFit& fit) {
  std::string text;
  for (const std::string& line : fit.summary) {
    text += (text.empty() ? "" : "\n") + line;
  }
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
  if (applied.writes.empty()) {
    words.push_back("The image already holds the proposal; nothing was written.");
  } else {
    words.push_back(CountWords(applied.writes.size(), "entry", "entries") + " written into " +
                    FileNameWords(image) + ".");
  }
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

std::string TextFileFailureWords(const TextFileFailed& failed) {
  std::string words = commandline::FileFailureWords(failed.file, failed.error);
  if (failed.leftBehind) {
    words += "\rWhat was written of it could not be removed: it is still " +
             commandline::FileNameWords(*failed.leftBehind) + ".";
  }
  return words;
}

}  // namespace scriptwindow
