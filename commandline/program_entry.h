#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace commandline {

// Each command-line program defines this once: it runs one command line
// (without the program's name), results to `out`, messages to `err`, and
// returns the exit status. The shared main() calls it.
int RunProgram(const std::vector<std::string>& words, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace commandline
