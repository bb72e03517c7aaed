// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/check_command.h"

#include <string>
#include <variant>
#include <vector>

#include "commandline/exit_status.h"
#include "compressor/cli/ccs_modules_command.h"
#include "compressor/cli/dictionary_of_rom.h"
#include "gametext/code_notation.h"
#include "housewords/file_words.h"
#include "scriptjobs/module_dictionaries.h"

namespace tarvexcli {
namespace {

using commandline::kExitRefused;
using commandline::kExitSuccess;

// Compares the dictionary held by an image with the ones a project's modules name, and succeeds
// only if they all agree. RunCheck reads the image, finds the modules and reads which dictionary
// each names; a failure in any of these steps ends the run with its message already said. Modules
// come grouped by the dictionary they name, so one message covers a whole group. The small
// functions before it build the pieces of those messages.
std::string ModulesWord(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " module" : " modules");
}

// The first few modules by name, then how many more.
std::string ModuleNames(const std::vector<scriptjobs::CcsModuleFile>& modules) {
  std::string names;
  const std::size_t named = std::min(modules.size(), scriptjobs::kNamedPathsMost);
  for (std::size_t index = 0; index < named; ++index) {
    // The joining " and " goes only before the very last module, as in "a, b and c". When the list
    // is cut short that index is never reached, so the one " and " is left for the count: with a
    // limit of 3, five modules would read "a, b, c and 2 more".
    names += (index == 0                    ? ""
              : index + 1 == modules.size() ? " and "
                                            : ", ") +
             housewords::FileNameWords(modules[index].path);
  }
  if (modules.size() > named) {
    names += " and " + std::to_string(modules.size() - named) + " more";
  }
  return names;
}

// An entry without bytes would leave a gap in the sentence, so it is named in words.
std::string EntryBytesWords(std::span<const gametext::GameByte> bytes) {
  return bytes.empty() ? std::string("nothing") : gametext::CodeGroupText(bytes);
}

}  // namespace

int RunCheck(const CheckCommand& command, std::ostream& out,
             const commandline::Reporter& reporter) {
  const auto image = DictionaryOfRom(command.rom, command.force, reporter);
  if (!image) {
    return kExitRefused;
  }
  auto found = FindModulesOrSay(command.paths, reporter);
  if (const int* status = std::get_if<int>(&found)) {
    return *status;
  }
  auto read =
      scriptjobs::ReadModuleDictionaries(std::get<std::vector<scriptjobs::CcsModuleFile>>(found));
  if (auto* unreadable = std::get_if<scriptjobs::TextFileUnreadable>(&read)) {
    return SayModulesUnread(std::move(*unreadable), reporter);
  }
  if (auto* refused = std::get_if<scriptjobs::CcsModulesRefused>(&read)) {
    return SayModulesUnread(std::move(*refused), reporter);
  }
  const scriptjobs::ModuleDictionaries& modules = std::get<scriptjobs::ModuleDictionaries>(read);
  const std::string imageName = housewords::FileNameWords(command.rom);
  const gametext::DictionaryFingerprint held = image->image->fingerprint;
  const std::string heldWords =
      compressor::CcsDictionaryNameWords(compressor::CcsDictionaryName::Of(held));
  // Without this test the loop would have nothing to compare, `allHeld` would stay true and the
  // check would pass without having checked anything.
  if (modules.named.empty()) {
    reporter.Say("None of the " + ModulesWord(modules.modules) +
                 " names a dictionary, so there is nothing to check " + imageName +
                 " for: compress them with tarvex-cli, which names the dictionary in each.");
    return kExitRefused;
  }
  // A mismatch does not end the loop, so one run reports every group that disagrees; the status is
  // decided only afterwards.
  bool allHeld = true;
  std::size_t naming = 0;
  for (const scriptjobs::ModulesNamingDictionary& named : modules.named) {
    naming += named.modules.size();
    if (named.name == compressor::CcsDictionaryName::Of(held)) {
      continue;
    }
    allHeld = false;
    const bool many = named.modules.size() > 1;
    // A name of another kind cannot equal the image's, which is made from a fingerprint, so it
    // counts as a failure too, but with advice instead of a comparison.
    if (named.name.kind != compressor::CcsDictionaryName::Kind::kFingerprinted) {
      reporter.Say(
          ModulesWord(named.modules.size()) + (many ? " name " : " names ") +
          compressor::CcsDictionaryNameWords(named.name) +
          ", which has no fingerprint to check an image against: " + ModuleNames(named.modules) +
          ". Compress them with --rom and the image they are for.");
      continue;
    }
    std::string words = imageName + " holds " + heldWords + ", but " +
                        ModulesWord(named.modules.size()) + (many ? " name " : " names ") +
                        compressor::CcsDictionaryNameWords(named.name) + ": " +
                        ModuleNames(named.modules) + ".";
    // The differing entry is an extra: if the dictionary's bytes are not at hand, or no differing
    // entry is found, the message goes out without it.
    if (named.installed) {
      if (const auto entry =
              scriptjobs::FirstDifferingEntry(image->image->bytes, named.installed->bytes)) {
        words += " The first entry that differs is " + gametext::DictionaryCodeText(*entry) + ": " +
                 EntryBytesWords(image->image->bytes.Entry(*entry)) + " in the image, " +
                 EntryBytesWords(named.installed->bytes.Entry(*entry)) + " in theirs.";
      }
    }
    reporter.Say(words);
  }
  // Decided before anything goes to `out`, so a failed check leaves standard output empty.
  if (!allHeld) {
    return kExitRefused;
  }
  out << imageName << " holds " << heldWords << ", the one the " << ModulesWord(naming) << " name"
      << (naming == 1 ? "s" : "") << ".";
  // Modules that name no dictionary are mentioned but do not fail the check, provided at least one
  // other names the image's. With four naming it and one naming none, the line ends "the one the 4
  // modules name. 1 module names no dictionary."
  if (modules.namingNone > 0) {
    out << " " << ModulesWord(modules.namingNone) << (modules.namingNone == 1 ? " names" : " name")
        << " no dictionary.";
  }
  out << "\n";
  return kExitSuccess;
}

}  // namespace tarvexcli
