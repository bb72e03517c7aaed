// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <ostream>

#include "commandline/reporter.h"
#include "commandline/written_output.h"
#include "gametext/byte_file.h"
#include "tableeditor/cli/vesplin_arguments.h"

namespace vesplincli {

// Writes the texts of many lines, in the form `list` prints, into the image
// at once: every line checked first, all of them written or none, the
// dictionary read back after. The changes and their count go to `out`,
// refusals and failures to `reporter`, how many entries were written to
// `written`; returns the exit status. The image is opened with `openImage`.
int RunApply(const ApplyCommand& command, std::istream& in, std::ostream& out,
             const commandline::Reporter& reporter, commandline::WrittenFiles& written,
             const gametext::ByteFileOpener& openImage);

}  // namespace vesplincli
