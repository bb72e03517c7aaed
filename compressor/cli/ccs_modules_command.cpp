// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/ccs_modules_command.h"

#include <optional>
#include <string>

#include "commandline/exit_status.h"
#include "housewords/file_words.h"
#include "scriptjobs/ccs_module_files.h"
#include "scriptjobs/module_save.h"
#include "scriptjobs/new_files_beside.h"
#include "systemtext/stop_signal.h"

namespace tarvexcli {
namespace {

using commandline::kExitRefused;
using commandline::kExitSuccess;
using commandline::kExitUsage;

// Turns the paths of a --ccs command into modules, has scriptjobs read, rewrite and place them,
// and brings each outcome down to one exit status. Where a function gives back a variant or
// optional holding an int, that int means the message has already been said, so the caller passes
// the status on and adds nothing. RunCcsRewrite finds the modules and hands them to
// RunCcsRewriteOf, which settles where the results go before anything is rewritten. A mistake in
// how the command was given ends with kExitUsage, while unreadable files, faulty modules and
// clashing paths end with kExitRefused.
int SayUsageMistake(const std::string& message, const commandline::Reporter& reporter) {
  reporter.Say(message);
  reporter.SayUnprefixed("Try '" + std::string(reporter.Program()) + " --help'.");
  return kExitUsage;
}

// Reads and checks every module without keeping any: whatever is said
// after it is said only of modules without a fault.
std::optional<int> CheckModulesOrSay(const std::vector<scriptjobs::CcsModuleFile>& files,
                                     const commandline::Reporter& reporter,
                                     const scriptjobs::CcsDictionaryInUse& inUse) {
  // The callback keeps nothing of the module it is handed, so only the two failure outcomes matter
  // here; nullopt tells the caller to go on to its own message.
  auto walked = scriptjobs::WalkCcsModules(
      files, [](scriptjobs::LoadedCcsModule&) { return true; }, gametext::OpenByteFile, &inUse);
  if (auto* unreadable = std::get_if<scriptjobs::TextFileUnreadable>(&walked)) {
    // The move builds the two-way variant SayModulesUnread takes out of one alternative of a wider
    // one, without copying its texts; `walked` is not used again.
    return SayModulesUnread(std::move(*unreadable), reporter);
  }
  if (auto* refused = std::get_if<scriptjobs::CcsModulesRefused>(&walked)) {
    return SayModulesUnread(std::move(*refused), reporter);
  }
  return std::nullopt;
}

// Placed files give success without a word. A stop and every other failure first say all their
// messages and differ only in the status: the caught signal's for a stop, kExitRefused for the
// rest.
int SayPlacement(const scriptjobs::FilesPlacement& placement,
                 const commandline::Reporter& reporter) {
  if (std::holds_alternative<scriptjobs::FilesPlaced>(placement)) {
    return kExitSuccess;
  }
  for (const std::string& message : scriptjobs::PlacementMessages(placement)) {
    reporter.Say(message);
  }
  if (std::holds_alternative<scriptjobs::FilesStopped>(placement)) {
    return systemtext::CaughtStop::ExitStatus(systemtext::CaughtStop::Caught());
  }
  return kExitRefused;
}

// The command line's own words: it alone has --in-place.
std::string OutputClashWords(const scriptjobs::CcsOutputClash& clash) {
  const std::string name = housewords::FileNameWords(clash.output);
  switch (clash.kind) {
    case scriptjobs::CcsOutputClash::Kind::kTwoModulesOnePath:
      return "Two modules would both be written to " + name + "; nothing is written.";
    case scriptjobs::CcsOutputClash::Kind::kOntoAGivenModule:
      return "A module would be written over " + name +
             ", which is one of the modules read; nothing is written. Use --in-place to replace "
             "the modules.";
  }
  // Both kinds return above, so this only serves a value outside the enum. With no default case, a
  // compiler can warn when a new kind is not handled.
  return {};
}

// Widens the result of CcsOutputPaths to ModuleSaveTargets, so that both arms of the conditional
// in RunCcsRewriteOf share one type and a single check there covers every refusal.
scriptjobs::ModuleSaveTargets OutputPaths(
    std::variant<std::vector<std::filesystem::path>, scriptjobs::CcsOutputClash> paths) {
  if (auto* clash = std::get_if<scriptjobs::CcsOutputClash>(&paths)) {
    return *clash;
  }
  return std::get<std::vector<std::filesystem::path>>(std::move(paths));
}

}  // namespace

// A list given back is never empty: finding no module is not a refusal from FindCcsModuleFiles, so
// it is tested separately and turned into kExitRefused here.
std::variant<std::vector<scriptjobs::CcsModuleFile>, int> FindModulesOrSay(
    const std::vector<std::filesystem::path>& paths, const commandline::Reporter& reporter) {
  auto found = scriptjobs::FindCcsModuleFiles(paths);
  if (const auto* refusal = std::get_if<scriptjobs::CcsModuleFilesRefusal>(&found)) {
    if (scriptjobs::IsUsageMistake(*refusal)) {
      return SayUsageMistake(scriptjobs::CcsModuleFilesMessage(*refusal), reporter);
    }
    reporter.Say(scriptjobs::CcsModuleFilesMessage(*refusal));
    return kExitRefused;
  }
  auto& files = std::get<std::vector<scriptjobs::CcsModuleFile>>(found);
  if (files.empty()) {
    reporter.Say(scriptjobs::NoCcsModuleFoundMessage(paths));
    return kExitRefused;
  }
  // `files` is a reference into the local variant, so a plain return would copy the whole list.
  return std::move(files);
}

std::variant<scriptjobs::ScriptSource, int> TextOrSay(
    bool ccs, const std::vector<std::filesystem::path>& paths, std::istream& in,
    const commandline::Reporter& reporter, const scriptjobs::CcsDictionaryInUse* inUse) {
  if (!ccs) {
    return scriptjobs::ScriptSource::ScriptFiles(paths, in);
  }
  auto found = FindModulesOrSay(paths, reporter);
  if (const int* status = std::get_if<int>(&found)) {
    return *status;
  }
  // The source gets its own copy of the CcsDictionaryInUse instead of the caller's pointer; a null
  // pointer becomes nullopt.
  return scriptjobs::ScriptSource::ModuleFiles(
      std::get<std::vector<scriptjobs::CcsModuleFile>>(std::move(found)), gametext::OpenByteFile,
      inUse ? std::optional<scriptjobs::CcsDictionaryInUse>(*inUse) : std::nullopt);
}

int SayScriptFilesUnread(const scriptjobs::ScriptFilesUnreadable& unread,
                         const commandline::Reporter& reporter) {
  for (const scriptjobs::TextFileUnreadable& file : unread.files) {
    reporter.FileFailed(file.path, file.error);
  }
  return kExitRefused;
}

int SayModulesUnread(
    const std::variant<scriptjobs::TextFileUnreadable, scriptjobs::CcsModulesRefused>& unread,
    const commandline::Reporter& reporter) {
  if (const auto* unreadable = std::get_if<scriptjobs::TextFileUnreadable>(&unread)) {
    reporter.FileFailed(unreadable->path, unreadable->error);
    return kExitRefused;
  }
  for (const std::string& message : std::get<scriptjobs::CcsModulesRefused>(unread).messages) {
    reporter.Say(message);
  }
  return kExitRefused;
}

int RunCcsRewrite(const CcsModulesRequest& request, const scriptjobs::CcsModuleRewriter& rewrite,
                  CcsOutFolder outFolder, std::ostream& out, const commandline::Reporter& reporter,
                  const scriptjobs::CcsDictionaryInUse& inUse, const CcsModulesWritten& written) {
  auto found = FindModulesOrSay(request.paths, reporter);
  if (const int* status = std::get_if<int>(&found)) {
    return *status;
  }
  return RunCcsRewriteOf(std::get<std::vector<scriptjobs::CcsModuleFile>>(found), request, rewrite,
                         outFolder, out, reporter, inUse, written);
}

// Works in two steps: first `targets` is settled from --out, --in-place or neither, then the
// modules are rewritten and the outcome is said. If both options are set, --out wins, because it
// is tested first.
int RunCcsRewriteOf(const std::vector<scriptjobs::CcsModuleFile>& files,
                    const CcsModulesRequest& request, const scriptjobs::CcsModuleRewriter& rewrite,
                    CcsOutFolder outFolder, std::ostream& out,
                    const commandline::Reporter& reporter,
                    const scriptjobs::CcsDictionaryInUse& inUse, const CcsModulesWritten& written) {
  // Three modules with neither option end here with kExitUsage, or with kExitRefused if one of
  // them is faulty; a single module goes on to standard output.
  if (files.size() > 1 && !request.out && !request.inPlace) {
    if (const auto status = CheckModulesOrSay(files, reporter, inUse)) {
      return *status;
    }
    return SayUsageMistake(
        std::to_string(files.size()) +
            " modules cannot all go to standard output; give --out FOLDER or --in-place",
        reporter);
  }
  // No value means standard output. In place, the list holds one path for each module, in the
  // order of `files`.
  std::optional<std::vector<std::filesystem::path>> targets;
  if (request.out) {
    // Only the first arm can answer that the folder is the modules' own; the second knows just
    // path clashes.
    auto paths = outFolder == CcsOutFolder::kOutsideTheModules
                     ? scriptjobs::ModuleTargets(files, *request.out)
                     : OutputPaths(scriptjobs::CcsOutputPaths(files, *request.out));
    // Anything but a list of paths is a refusal, and nothing has been written yet. The modules are
    // checked first, so a fault in one of them is said instead of the complaint about the folder
    // or path.
    if (!std::holds_alternative<std::vector<std::filesystem::path>>(paths)) {
      if (const auto status = CheckModulesOrSay(files, reporter, inUse)) {
        return *status;
      }
      if (const auto* own = std::get_if<scriptjobs::ModulesOwnFolder>(&paths)) {
        reporter.Say(scriptjobs::ModulesOwnFolderWords(*own) +
                     ": give --out another folder for the compressed modules.");
      } else {
        reporter.Say(OutputClashWords(std::get<scriptjobs::CcsOutputClash>(paths)));
      }
      return kExitRefused;
    }
    targets = std::get<std::vector<std::filesystem::path>>(std::move(paths));
  } else if (request.inPlace) {
    // Gives the optional an empty list to fill; push_back through an optional without a value
    // would be undefined behaviour.
    targets.emplace();
    for (const scriptjobs::CcsModuleFile& file : files) {
      targets->push_back(file.path);
    }
  }

  // Only a job that writes beside has anything to clean up; any other is
  // ended by the signals as before.
  std::optional<systemtext::CaughtStop> caught;
  gametext::StopAsked stop;
  if (targets) {
    // Set up before the rewrite starts and kept until the function returns, so it still stands
    // when SayPlacement asks which signal was caught.
    caught.emplace();
    stop = [] { return systemtext::CaughtStop::Caught() != 0; };
  }
  auto outcome = scriptjobs::RewriteCcsModules(
      files, targets, rewrite, stop, gametext::OpenByteFile, gametext::RemoveFile, &inUse);
  if (auto* unreadable = std::get_if<scriptjobs::TextFileUnreadable>(&outcome)) {
    return SayModulesUnread(std::move(*unreadable), reporter);
  }
  if (auto* refused = std::get_if<scriptjobs::CcsModulesRefused>(&outcome)) {
    return SayModulesUnread(std::move(*refused), reporter);
  }
  if (const auto* failed = std::get_if<scriptjobs::TemporaryFileFailed>(&outcome)) {
    reporter.TemporaryFileFailed(failed->error);
    return kExitRefused;
  }
  if (const auto* placement = std::get_if<scriptjobs::FilesPlacement>(&outcome)) {
    const int status = SayPlacement(*placement, reporter);
    // `written` hears only of modules that were really placed, and an empty function is skipped
    // because calling it would throw. In place, request.out has no value, which is how the
    // callback tells the two cases apart.
    if (status == kExitSuccess && written) {
      written(files.size(), request.out);
    }
    return status;
  }
  // Whether it all reached standard output is checked where every
  // command's output is.
  out << *std::get<scriptjobs::CcsModulesRewritten>(outcome).written;
  return kExitSuccess;
}

}  // namespace tarvexcli
