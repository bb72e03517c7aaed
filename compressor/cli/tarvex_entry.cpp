// SPDX-License-Identifier: GPL-3.0-or-later
#include <string_view>

#include "commandline/program_entry.h"
#include "compressor/cli/tarvex_cli.h"
#include "systemtext/standard_streams.h"

// Joins the shared program entry to this program: it supplies the name for messages and passes the
// words and streams to RunTarvexCli, along with whether standard error is a terminal.
const std::string_view commandline::kProgramName = tarvexcli::kProgramName;

// tarvex-cli writes files only where it prints nothing (compress and
// decompress with --ccs and --out or --in-place), so no report of a write
// can fail.
int commandline::RunProgram(const std::vector<std::string>& words, std::istream& in,
                            std::ostream& out, std::ostream& err, WrittenFiles& /*written*/) {
  return tarvexcli::RunTarvexCli(words, in, out, err, compressor::MakeEncoder,
                                 systemtext::StandardErrorIsTerminal());
}
