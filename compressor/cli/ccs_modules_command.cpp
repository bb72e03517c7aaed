// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/ccs_modules_command.h"

#include <string>

#include "commandline/exit_status.h"
#include "scriptjobs/ccs_module_files.h"
#include "scriptjobs/ccs_module_output.h"

namespace tarvexcli {
namespace {

using commandline::kExitRefused;
using commandline::kExitSuccess;
using commandline::kExitUsage;

int SayUsageMistake(const std::string& message, const commandline::Reporter& reporter) {
  reporter.Say(message);
  reporter.SayUnprefixed("Try '" + std::string(reporter.Program()) + " --help'.");
  return kExitUsage;
}

}  // namespace

std::variant<std::vector<scriptjobs::LoadedCcsModule>, int> ReadModulesOrSay(
    const std::vector<std::filesystem::path>& paths, const commandline::Reporter& reporter) {
  auto opened = scriptjobs::LoadCcsModulesAt(paths);
  if (const auto* refusal = std::get_if<scriptjobs::CcsModuleFilesRefusal>(&opened)) {
    if (scriptjobs::IsUsageMistake(*refusal)) {
      return SayUsageMistake(scriptjobs::CcsModuleFilesMessage(*refusal), reporter);
    }
    reporter.Say(scriptjobs::CcsModuleFilesMessage(*refusal));
    return kExitRefused;
  }
  if (std::holds_alternative<scriptjobs::NoCcsModuleFound>(opened)) {
    reporter.Say("No .ccs module was found where the paths given lead.");
    return kExitRefused;
  }
  if (const auto* unreadable = std::get_if<scriptjobs::ScriptUnreadable>(&opened)) {
    reporter.FileFailed(unreadable->path, unreadable->error);
    return kExitRefused;
  }
  if (const auto* refused = std::get_if<scriptjobs::CcsModulesRefused>(&opened)) {
    for (const std::string& message : refused->messages) {
      reporter.Say(message);
    }
    return kExitRefused;
  }
  return std::get<std::vector<scriptjobs::LoadedCcsModule>>(std::move(opened));
}

int RunCcsRewrite(
    const CcsModulesRequest& request,
    const std::function<scriptjobs::CcsRewrite(const std::vector<scriptjobs::LoadedCcsModule>&)>&
        rewrite,
    std::ostream& out, const commandline::Reporter& reporter) {
  auto read = ReadModulesOrSay(request.paths, reporter);
  if (const int* status = std::get_if<int>(&read)) {
    return *status;
  }
  const auto& modules = std::get<std::vector<scriptjobs::LoadedCcsModule>>(read);
  if (modules.size() > 1 && !request.out && !request.inPlace) {
    return SayUsageMistake(
        std::to_string(modules.size()) +
            " modules cannot all go to standard output; give --out FOLDER or --in-place",
        reporter);
  }
  std::vector<std::filesystem::path> targets;
  if (request.out) {
    std::vector<scriptjobs::CcsModuleFile> files;
    for (const scriptjobs::LoadedCcsModule& module : modules) {
      files.push_back(module.file);
    }
    auto paths = scriptjobs::CcsOutputPaths(files, *request.out);
    if (const auto* clash = std::get_if<scriptjobs::CcsOutputClash>(&paths)) {
      reporter.Say(scriptjobs::CcsOutputClashMessage(*clash));
      return kExitRefused;
    }
    targets = std::get<std::vector<std::filesystem::path>>(std::move(paths));
  } else if (request.inPlace) {
    for (const scriptjobs::LoadedCcsModule& module : modules) {
      targets.push_back(module.file.path);
    }
  }

  const scriptjobs::CcsRewrite rewritten = rewrite(modules);
  if (const auto* failed = std::get_if<scriptjobs::TemporaryFileFailed>(&rewritten)) {
    reporter.TemporaryFileFailed(failed->error);
    return kExitRefused;
  }
  if (const auto* refused = std::get_if<scriptjobs::CcsModulesRefused>(&rewritten)) {
    for (const std::string& message : refused->messages) {
      reporter.Say(message);
    }
    return kExitRefused;
  }
  const auto& contents = std::get<std::vector<std::string>>(rewritten);
  if (targets.empty()) {
    // Whether it all reached standard output is checked where every
    // command's output is.
    out << contents.front();
    return kExitSuccess;
  }
  const scriptjobs::CcsPlacement placement = scriptjobs::PlaceNewFiles(targets, contents);
  if (std::holds_alternative<scriptjobs::CcsFilesPlaced>(placement)) {
    return kExitSuccess;
  }
  for (const std::string& message : scriptjobs::CcsPlacementMessages(placement)) {
    reporter.Say(message);
  }
  return kExitRefused;
}

}  // namespace tarvexcli
