// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "compressor/encoding/make_encoder.h"
#include "compressor/fit/dictionary_fit.h"
#include "gametext/rom_checks.h"
#include "scriptjobs/ccs_module_files.h"
#include "scriptjobs/ccs_module_jobs.h"
#include "scriptjobs/module_save.h"
#include "scriptjobs/new_files_beside.h"
#include "scriptjobs/save_folder.h"
#include "scriptjobs/temporary_file_failed.h"
#include "scriptwindow/apply_proposal.h"
#include "scriptwindow/script_session.h"
#include "scriptwindow/text_file_save.h"

namespace scriptwindow {

// Every sentence the script window says of its own, made here only; files
// are named as the command-line programs name them, as JSON strings, and
// counts are in the singular where there is one.

std::string EncodingWords(compressor::EncoderKind encoding);

// The files line above the panes.
std::string OpenFilesWords(const ScriptSession& session);
inline constexpr char kNothingOpenWords[] =
    "Open a ROM image and one or more scripts or a CCScript folder, or drop them on the window.";

// The figures above the usage table; of modules, when the usage carries
// their counts, ModuleUsageFiguresWords.
std::string UsageFiguresWords(const scriptjobs::ScriptUsage& usage,
                              compressor::EncoderKind encoding);
// The same of modules: their counts where a script's lines are.
std::string ModuleUsageFiguresWords(const scriptjobs::ScriptUsage& usage,
                                    const compressor::CcsCounts& counts,
                                    compressor::EncoderKind encoding);
inline constexpr char kNoImageWords[] = "No image is open.";
// The refused lines, one a line.
std::string RefusedLinesText(const std::vector<std::string>& refusedLines);

// The question before an image of another title is loaded anyway.
std::string LoadOtherTitleQuestion(const std::filesystem::path& image,
                                   const gametext::RomImageCheck& check);

std::string TwoImagesWords(const std::filesystem::path& first, const std::filesystem::path& second);
// The files that could not be read, one a line, and that none was opened.
std::string ScriptsUnreadableWords(std::vector<std::string> failures);
std::string TemporaryFileWords(const scriptjobs::TemporaryFileFailed& failed);

// A name given on the command line or dropped that nothing has.
std::string MissingFileWords(const std::filesystem::path& path);

std::string ScriptsAndModulesWords(const std::filesystem::path& script,
                                   const std::filesystem::path& module);
// Why the image just read was not opened: the modules open name another
// dictionary, each refusal "FILE:LINE: reason".
std::string ImageRefusedByModulesWords(std::vector<std::string> refusals);
// Why no module was opened, and that none was.
std::string ModulesUnopenedWords(const scriptjobs::CcsModulesLoaded& opened,
                                 const std::vector<std::filesystem::path>& paths);

inline constexpr char kNoTextToFitWords[] = "The script holds no text to fit the dictionary to.";
inline constexpr char kFitPromptWords[] = "Fit the dictionary to see a proposal.";
inline constexpr char kFitStartingWords[] = "Fitting: starting";
inline constexpr char kFitCancelledWords[] = "Fit cancelled; nothing was changed.";
// With the code bytes the summary counts (ScriptSession::FitCodeBytes).
std::string FitProgressLine(const compressor::FitProgress& progress, std::uint64_t codeBytes);
std::string FitFailedWords(const FitFailed& failed);
// The fit's summary, one sentence a line, and what it kept.
std::string FitSummaryText(const FinishedFit& fit);

std::string ApplyQuestion(std::size_t entries, const std::filesystem::path& image);
std::string AppliedWords(const ProposalApplied& applied, const std::filesystem::path& image);

std::string SavedScriptWords(const std::filesystem::path& target,
                             const std::filesystem::path& script, compressor::EncoderKind encoding,
                             std::size_t refusedLines);
inline constexpr char kNothingMoreSavedWords[] = "Nothing more was saved.";

// Saving compressed modules into a folder: why not there, the questions
// before a folder that holds anything is used and before files are replaced,
// and how it ended.
std::string ModuleTargetsRefusedWords(const scriptjobs::ModuleSaveTargets& targets);
std::string SaveFolderRefusedWords(const scriptjobs::SaveFolderRefused& refused,
                                   const std::filesystem::path& folder);
std::string FolderNotEmptyQuestion(const scriptjobs::SaveFolderHolds& holds,
                                   const std::filesystem::path& folder);
std::string ReplaceModulesQuestion(const std::vector<std::filesystem::path>& existing,
                                   const std::filesystem::path& folder);
std::string ModuleSaveWords(const scriptjobs::ModuleSaveOutcome& outcome,
                            const std::filesystem::path& folder, compressor::EncoderKind encoding);
// A text file that could not be saved, and what of it is still on disk.
std::string TextFileFailureWords(const TextFileFailed& failed);

}  // namespace scriptwindow
