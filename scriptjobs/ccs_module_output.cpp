// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/ccs_module_output.h"

#include <cerrno>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <system_error>

#include "commandline/reporter.h"
#include "gametext/folder_sync.h"

namespace scriptjobs {
namespace {

namespace fs = std::filesystem;

// How many names beside a target are tried for its new file.
constexpr std::size_t kBesideNames = 100;

fs::path BesideName(const fs::path& target, std::size_t n) {
  fs::path name = target;
  // Appends to the file name instead of adding a component: for "out/a.ccs", n = 0 gives
  // "out/a.ccs.new" and n = 1 "out/a.ccs.new1". Staying in the target's folder matters, because
  // the later rename cannot move a file across file systems.
  name += ".new" + (n == 0 ? std::string() : std::to_string(n));
  return name;
}

std::string Names(const std::vector<fs::path>& files) {
  std::string names;
  for (const fs::path& file : files) {
    names += (names.empty() ? "" : ", ") + commandline::FileNameWords(file);
  }
  // Keeps the sentences whole for an empty list: when the very first rename fails, the message
  // reads "Written: none."
  return names.empty() ? "none" : names;
}

std::string FailureWords(const gametext::NewFileFailed& failure) {
  // A failure without an error of its own is worded as a read-back mismatch, under EIO, so that
  // both cases go through FileFailureWords.
  const gametext::FileError error = failure.error.value_or(
      gametext::FileError(EIO, "the file read back other bytes than were written"));
  return commandline::FileFailureWords(failure.file, error);
}

}  // namespace

std::variant<std::vector<std::filesystem::path>, CcsOutputClash> CcsOutputPaths(
    const std::vector<CcsModuleFile>& modules, const std::filesystem::path& folder) {
  std::set<fs::path> read;
  // Every module's key is gathered before any output is checked, because an output may fall on a
  // module that comes later in the list.
  for (const CcsModuleFile& module : modules) {
    read.insert(SameFileKey(module.path));
  }
  std::vector<fs::path> outputs;
  std::set<fs::path> taken;
  for (const CcsModuleFile& module : modules) {
    fs::path output = folder / module.relative;
    const fs::path identity = SameFileKey(output);
    // Keys are compared, not spellings, so an output folder that is a link to the modules' own
    // folder is caught as well.
    if (read.contains(identity)) {
      return CcsOutputClash{CcsOutputClash::Kind::kOntoAGivenModule, output};
    }
    // Folders "x" and "y" that each hold "a.ccs" both lead to "out/a.ccs"; the second one is
    // refused here.
    if (!taken.insert(identity).second) {
      return CcsOutputClash{CcsOutputClash::Kind::kTwoModulesOnePath, output};
    }
    outputs.push_back(std::move(output));
  }
  return outputs;
}

std::string CcsOutputClashMessage(const CcsOutputClash& clash) {
  const std::string name = commandline::FileNameWords(clash.output);
  switch (clash.kind) {
    case CcsOutputClash::Kind::kTwoModulesOnePath:
      return "Two modules would both be written to " + name + "; nothing is written.";
    case CcsOutputClash::Kind::kOntoAGivenModule:
      return "A module would be written over " + name +
             ", which is one of the modules read; nothing is written. Use --in-place to replace "
             "the modules.";
  }
  return {};
}

CcsPlacement PlaceNewFiles(const std::vector<std::filesystem::path>& targets,
                           const std::vector<std::string>& contents,
                           const gametext::ByteFileOpener& open,
                           const gametext::FileRemover& remove) {
  std::vector<fs::path> beside;
  // `remove` gives a value when it fails, and only then is the file listed as left behind. `from`
  // lets the rename step skip the files that have already become targets.
  const auto removeBeside = [&](std::size_t from, std::vector<fs::path>& leftBehind) {
    for (std::size_t i = from; i < beside.size(); ++i) {
      if (remove(beside[i])) {
        leftBehind.push_back(beside[i]);
      }
    }
  };
  // `contents` must hold at least as many entries as `targets`; the two are matched by index and
  // their sizes are not compared.
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const fs::path& target = targets[i];
    std::error_code made;
    // A bare name such as "a.ccs" has no parent path, so there is no folder to make.
    if (!target.parent_path().empty()) {
      fs::create_directories(target.parent_path(), made);
    }
    if (made) {
      CcsFilesNotPlaced failed{{gametext::NewFileFailed::Step::kCreate, target.parent_path(),
                                gametext::FileError(made.value(), made.message()), std::nullopt},
                               {}};
      removeBeside(0, failed.leftBehind);
      return failed;
    }
    const auto bytes = std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(contents[i].data()), contents[i].size());
    gametext::NewFileOutcome outcome = gametext::WriteNewFile(
        bytes, {[&target](std::size_t n) { return BesideName(target, n); }, kBesideNames},
        std::nullopt, open, remove);
    if (auto* failure = std::get_if<gametext::NewFileFailed>(&outcome)) {
      CcsFilesNotPlaced failed{*failure, {}};
      // The file that failed was never added to `beside`, so what is left of it is known only from
      // the failure; removeBeside then deals with the files written before it.
      if (failure->leftBehind) {
        failed.leftBehind.push_back(*failure->leftBehind);
      }
      removeBeside(0, failed.leftBehind);
      return failed;
    }
    // The name used may be any of those tried, so it is taken from the outcome. One entry is added
    // for each target, in order, which lets the renames pair beside[i] with targets[i].
    beside.push_back(std::get<gametext::NewFileWritten>(outcome).file);
  }
  // Starts only once every new file has been written. Up to here a failure leaves all targets
  // untouched; from here on it can leave some new and some old.
  for (std::size_t i = 0; i < targets.size(); ++i) {
    std::error_code renamed;
    fs::rename(beside[i], targets[i], renamed);
    if (renamed) {
      // With three targets and a failure at i = 1, the first is placed, the second and third are
      // not, and only beside[1] and beside[2] are removed, since beside[0] is now the first
      // target.
      CcsFilesHalfPlaced failed{
          {gametext::NewFileFailed::Step::kPlace, targets[i],
           gametext::FileError(renamed.value(), renamed.message()), std::nullopt},
          {targets.begin(), targets.begin() + static_cast<std::ptrdiff_t>(i)},
          {targets.begin() + static_cast<std::ptrdiff_t>(i), targets.end()},
          {}};
      removeBeside(i, failed.leftBehind);
      return failed;
    }
  }
  // The new names must outlive a power cut as the new bytes do.
  std::set<fs::path> folders;
  for (const fs::path& target : targets) {
    // The set holds each folder's path once, so twenty modules in one folder need one sync. A
    // target without a parent lies in the current folder, ".".
    folders.insert(target.parent_path().empty() ? fs::path(".") : target.parent_path());
  }
  for (const fs::path& folder : folders) {
    if (auto failure = gametext::SyncFolder(folder)) {
      // All renames are done by now, so every target counts as placed and nothing is left beside.
      // The failure still has to be reported, because the new names may not last through a power
      // cut.
      return CcsFilesHalfPlaced{
          {gametext::NewFileFailed::Step::kSyncFolder, folder, std::move(*failure), std::nullopt},
          targets,
          {},
          {}};
    }
  }
  return CcsFilesPlaced{};
}

std::vector<std::string> CcsPlacementMessages(const CcsPlacement& placement) {
  std::vector<std::string> messages;
  // CcsFilesPlaced matches neither branch and leaves the list empty, so callers can print the
  // result without checking for success.
  if (const auto* none = std::get_if<CcsFilesNotPlaced>(&placement)) {
    messages.push_back(FailureWords(none->failure));
    messages.push_back("Nothing was replaced or written.");
    if (!none->leftBehind.empty()) {
      messages.push_back("Could not remove " + Names(none->leftBehind) + ".");
    }
  } else if (const auto* half = std::get_if<CcsFilesHalfPlaced>(&placement)) {
    messages.push_back(FailureWords(half->failure));
    messages.push_back("Written: " + Names(half->placed) + ".");
    messages.push_back("Left as they were: " + Names(half->notPlaced) + ".");
    if (!half->leftBehind.empty()) {
      messages.push_back("Could not remove " + Names(half->leftBehind) + ".");
    }
  }
  return messages;
}

}  // namespace scriptjobs
