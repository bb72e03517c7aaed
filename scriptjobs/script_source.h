// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "compressor/dictionary/dictionary.h"
#include "compressor/dictionary/rom_dictionary.h"
#include "compressor/encoding/make_encoder.h"
#include "gametext/byte_file.h"
#include "scriptjobs/ccs_module_jobs.h"
#include "scriptjobs/prepared_fit.h"
#include "scriptjobs/script_input.h"
#include "scriptjobs/temporary_file_failed.h"
#include "scriptjobs/usage_tally.h"

namespace scriptjobs {

// Takes the words of each refused line ("FILE:LINE: reason") as soon as it is
// known to stand: a script's at once, a module's once every module has been
// read without a fault.
using RefusalTaker = std::function<void(std::string message)>;

// Every file of a script that could not be opened or read, in the order
// given: the user learns of them all at once (ReadScript).
struct ScriptFilesUnreadable {
  std::vector<TextFileUnreadable> files;
};

// The text a job works on: scripts, whose lines are the text, or CCScript
// modules, whose runs of text are the lines and whose dictionary codes are
// uses already made. Held in memory (a window reads its files once, so that
// every job sees the same bytes) or read from the files as the job goes (the
// command line, one module at a time). The jobs below are the one place
// that tells scripts and modules apart.
class ScriptSource {
 public:
  // Nothing open: no text.
  ScriptSource() = default;
  static ScriptSource HeldScripts(std::vector<ScriptText> scripts);
  static ScriptSource HeldModules(std::vector<LoadedCcsModule> modules);
  // `in` is read when no file is given or for "-", and must outlive the
  // source.
  static ScriptSource ScriptFiles(std::vector<std::filesystem::path> files, std::istream& in,
                                  gametext::ByteFileOpener open = gametext::OpenByteFile);
  // Each module is read as its first line says with `inUse`
  // (ReadThroughDictionaryLine).
  static ScriptSource ModuleFiles(std::vector<CcsModuleFile> files,
                                  gametext::ByteFileOpener open = gametext::OpenByteFile,
                                  std::optional<CcsDictionaryInUse> inUse = std::nullopt);

  bool HasText() const;
  // Whether reading the text's [..] groups as control codes is the user's
  // choice (`readGroups` below): a script's; a module's are always codes.
  bool ChoosesGroups() const;

  // What each entry earns: `usage [--codes] [--shortest]` of the scripts, or
  // `usage --ccs` of the modules, whose counts the usage then carries. With
  // `refused`, the refused lines go to it instead of into the usage.
  using UsageOutcome = std::variant<ScriptUsage, ScriptFilesUnreadable, TextFileUnreadable,
                                    CcsModulesRefused, TemporaryFileFailed>;
  UsageOutcome Usage(const compressor::Dictionary& dictionary, compressor::EncoderKind encoding,
                     bool readGroups,
                     const compressor::EncoderFactory& makeEncoder = compressor::MakeEncoder,
                     const RefusalTaker& refused = {}) const;

  // The fit of the free entries but `kept`, as `tarvex-cli fit [--ccs]`
  // makes it: the entries a script's groups name, or a module's codes, are
  // kept too. With `refused`, the refused lines go to it instead of into the
  // outcome.
  using FitPreparation = std::variant<PreparedFit, NoTextToFit, ScriptFilesUnreadable,
                                      TextFileUnreadable, CcsModulesRefused>;
  FitPreparation PrepareFit(const compressor::RomDictionary& dictionary, bool readGroups,
                            compressor::EncoderKind encoding, std::set<std::size_t> kept,
                            const RefusalTaker& refused = {}) const;

  // Calls `ofScripts` with the scripts held, or `ofModules` with the modules
  // held, and gives what it gives; nothing open is no scripts. Only of a
  // source held in memory.
  template <typename OfScripts, typename OfModules>
  decltype(auto) Visit(const OfScripts& ofScripts, const OfModules& ofModules) const {
    if (const auto* modules = std::get_if<HeldModulesForm>(&form_)) {
      return ofModules(modules->modules);
    }
    if (const auto* scripts = std::get_if<HeldScriptsForm>(&form_)) {
      return ofScripts(scripts->scripts);
    }
    if (std::holds_alternative<std::monostate>(form_)) {
      return ofScripts(std::vector<ScriptText>{});
    }
    throw std::logic_error("ScriptSource::Visit of files not read");
  }

 private:
  struct HeldScriptsForm {
    std::vector<ScriptText> scripts;
  };
  struct HeldModulesForm {
    std::vector<LoadedCcsModule> modules;
    compressor::CcsCounts counts;
  };
  struct ScriptFilesForm {
    std::vector<std::filesystem::path> files;
    std::istream* in;
    gametext::ByteFileOpener open;
  };
  struct ModuleFilesForm {
    std::vector<CcsModuleFile> files;
    gametext::ByteFileOpener open;
    std::optional<CcsDictionaryInUse> inUse;
  };
  using Form = std::variant<std::monostate, HeldScriptsForm, HeldModulesForm, ScriptFilesForm,
                            ModuleFilesForm>;

  explicit ScriptSource(Form form) : form_(std::move(form)) {}
  bool OfModules() const;

  // A walk of the text: `taker` gets each piece of each line (Feed), the end
  // of each line (FinishLine, giving its refusal, if any) and each use of an
  // entry that stands outside the lines (HeldCode); gives what the modules
  // count, when they are modules. A template, so that the calls for each
  // piece stay direct.
  using WalkOutcome = std::variant<std::optional<compressor::CcsCounts>, ScriptFilesUnreadable,
                                   TextFileUnreadable, CcsModulesRefused, TemporaryFileFailed>;
  template <typename Taker>
  WalkOutcome Walk(Taker& taker, const RefusalTaker& refused) const;

  Form form_;
};

}  // namespace scriptjobs
