// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <variant>
#include <vector>

#include "commandline/reporter.h"
#include "compressor/cli/tarvex_arguments.h"
#include "scriptjobs/ccs_module_jobs.h"
#include "scriptjobs/script_source.h"

namespace tarvexcli {

// The modules the paths name, not yet read, or the exit status of what was
// said instead: a usage mistake in the paths, or no module at all.
std::variant<std::vector<scriptjobs::CcsModuleFile>, int> FindModulesOrSay(
    const std::vector<std::filesystem::path>& paths, const commandline::Reporter& reporter);

// The text a command reads: the modules the paths name with --ccs (a usage
// mistake or no module at all said, and its exit status given), else the
// script files, standard input standing for none.
// Each module is read as its first line says with `inUse`
// (scriptjobs::ReadThroughDictionaryLine).
std::variant<scriptjobs::ScriptSource, int> TextOrSay(
    bool ccs, const std::vector<std::filesystem::path>& paths, std::istream& in,
    const commandline::Reporter& reporter, const scriptjobs::CcsDictionaryInUse* inUse = nullptr);

// Names every script file that could not be read, each on its line, and
// gives the exit status.
int SayScriptFilesUnread(const scriptjobs::ScriptFilesUnreadable& unread,
                         const commandline::Reporter& reporter);

// Says why the modules could not all be read (a file that could not be read,
// or modules with faults, each named FILE:LINE:) and gives the exit status.
int SayModulesUnread(
    const std::variant<scriptjobs::TextFileUnreadable, scriptjobs::CcsModulesRefused>& unread,
    const commandline::Reporter& reporter);

// `compress --ccs` and `decompress --ccs`: finds the modules, then reads,
// rewrites with `rewrite` and writes them beside where `request` says one at
// a time, and replaces what stands there only once all are written. Nothing
// is replaced when any module is refused, any output path clashes or any
// target may not be replaced. An interrupt or SIGTERM while files are
// written removes them and says what was replaced, with the status a shell
// gives a program ended by the signal.
// Compressed modules never go into the modules' own folder, where a project
// would compile both; decompressed ones may.
// Every module is read as its first line says with `inUse`, and once they
// are all written, `written` (if given) is told how many, and where: under
// the folder of --out, or in place (none).
enum class CcsOutFolder { kAnywhere, kOutsideTheModules };
using CcsModulesWritten =
    std::function<void(std::size_t modules, const std::optional<std::filesystem::path>& folder)>;
int RunCcsRewrite(const CcsModulesRequest& request, const scriptjobs::CcsModuleRewriter& rewrite,
                  CcsOutFolder outFolder, std::ostream& out, const commandline::Reporter& reporter,
                  const scriptjobs::CcsDictionaryInUse& inUse,
                  const CcsModulesWritten& written = {});
// The same of modules already found.
int RunCcsRewriteOf(const std::vector<scriptjobs::CcsModuleFile>& files,
                    const CcsModulesRequest& request, const scriptjobs::CcsModuleRewriter& rewrite,
                    CcsOutFolder outFolder, std::ostream& out,
                    const commandline::Reporter& reporter,
                    const scriptjobs::CcsDictionaryInUse& inUse,
                    const CcsModulesWritten& written = {});

}  // namespace tarvexcli
