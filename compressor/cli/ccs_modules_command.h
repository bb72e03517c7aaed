// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <variant>
#include <vector>

#include "commandline/reporter.h"
#include "compressor/cli/tarvex_arguments.h"
#include "scriptjobs/ccs_module_jobs.h"

namespace tarvexcli {

// The modules the paths name, read and checked, or the exit status of what
// was said instead: a usage mistake in the paths, a file that could not be
// read, modules with faults (each named FILE:LINE:), or no module at all.
std::variant<std::vector<scriptjobs::LoadedCcsModule>, int> ReadModulesOrSay(
    const std::vector<std::filesystem::path>& paths, const commandline::Reporter& reporter);

// `compress --ccs` and `decompress --ccs`: finds and reads the modules,
// rewrites them all with `rewrite`, and only then writes them where
// `request` says. Nothing is written when any module is refused or any
// output path clashes.
int RunCcsRewrite(
    const CcsModulesRequest& request,
    const std::function<scriptjobs::CcsRewrite(const std::vector<scriptjobs::LoadedCcsModule>&)>&
        rewrite,
    std::ostream& out, const commandline::Reporter& reporter);

}  // namespace tarvexcli
