#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct ProgramRun {
  int exitCode;  // -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs `program` with `arguments`, `input` on its standard input, and waits
// for it; no shell is involved.
ProgramRun RunProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments, const std::string& input = "");

}  // namespace testsupport
