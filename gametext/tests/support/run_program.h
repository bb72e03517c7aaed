// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ProgramRun {
  int exitCode;  // -1 when the program did not exit normally
  std::string out;
  std::string err;
};

enum class Privileges {
  kSame,
  // Run as the user "nobody" when the tests run as root, so that file
  // permissions apply to the program as they do to a user.
  kUnprivileged,
};

// Runs `program` with `arguments`, `input` on its standard input, and waits
// for it; no shell is involved.
ProgramRun RunProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments, const std::string& input = "",
                      Privileges privileges = Privileges::kSame);

#ifndef _WIN32
// What a run on POSIX may change about the program's surroundings.
struct Surroundings {
  // Where standard output goes instead of being captured ("/dev/full").
  std::optional<std::filesystem::path> output;
  // Variables set for the program only ("TMPDIR").
  std::vector<std::pair<std::string, std::string>> environment;
};

// RunProgram in those surroundings.
ProgramRun RunProgramIn(const Surroundings& surroundings, const std::filesystem::path& program,
                        const std::vector<std::string>& arguments, const std::string& input = "");
#endif

// Opens `folder` to every user and puts a copy of `program` in it, so that an
// unprivileged run can reach both; returns the copy.
std::filesystem::path ShareWithUnprivilegedUser(const std::filesystem::path& folder,
                                                const std::filesystem::path& program);

// Leaves `file` readable by everyone and writable by no one.
void MakeReadOnly(const std::filesystem::path& file);

}  // namespace testsupport
