// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/tests/support/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "gametext/tests/support/temporary_folder.h"

namespace testsupport {
namespace {

// Runs a program as a child process whose standard streams are files in a temporary folder, then
// returns its exit code and what it wrote. RunProgram and RunProgramIn both go through Run; the
// first chooses the privileges, the second the output and environment. Before an unprivileged run,
// the folder and program have to be made reachable with ShareWithUnprivilegedUser.
std::string ReadText(const std::filesystem::path& file) {
  const auto bytes = ReadWholeFile(file);
  return std::string(bytes.begin(), bytes.end());
}

ProgramRun Run(const Surroundings& surroundings, const std::filesystem::path& program,
               const std::vector<std::string>& arguments, const std::string& input,
               Privileges privileges) {
  // Files rather than pipes: no risk of a deadlock on a full pipe.
  TemporaryFolder folder;
  const auto inFile = folder / "in";
  const auto outFile = folder / "out";
  const auto errFile = folder / "err";
  WriteWholeFile(inFile, std::vector<std::uint8_t>(input.begin(), input.end()));
  WriteWholeFile(outFile, {});  // read back even when the output goes elsewhere

  std::vector<std::string> words = {program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // The pointers lead into words, which must stay unchanged until execv.
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) {
    throw std::runtime_error("fork failed");
  }
  if (child == 0) {
    // Opened before the change of user below, since new files get mode 0600; open descriptors keep
    // working afterwards.
    const int in = open(inFile.c_str(), O_RDONLY);
    const int out =
        open(surroundings.output.value_or(outFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
      // _exit, not exit: the child is a copy of the test process and must not run its exit
      // handlers or flush its buffers a second time.
      _exit(127);
    }
    constexpr uid_t kNobody = 65534;
    // Groups go first and the user last, because after setuid the process no longer has the right
    // to change groups.
    if (privileges == Privileges::kUnprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      _exit(126);
    }
    for (const auto& [name, value] : surroundings.environment) {
      if (setenv(name.c_str(), value.c_str(), 1) != 0) {
        _exit(127);
      }
    }
    execv(argv[0], argv.data());
    // Reached only when execv fails; the caller then sees exit code 127.
    _exit(127);
  }
  int status = 0;
  // A signal can interrupt the wait, which is then taken up again.
  while (waitpid(child, &status, 0) < 0) {
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(outFile), ReadText(errFile)};
}

}  // namespace

ProgramRun RunProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments, const std::string& input,
                      Privileges privileges) {
  return Run({}, program, arguments, input, privileges);
}

ProgramRun RunProgramIn(const Surroundings& surroundings, const std::filesystem::path& program,
                        const std::vector<std::string>& arguments, const std::string& input) {
  return Run(surroundings, program, arguments, input, Privileges::kSame);
}

std::filesystem::path ShareWithUnprivilegedUser(const std::filesystem::path& folder,
                                                const std::filesystem::path& program) {
  namespace fs = std::filesystem;
  // Replaces the mode with 0755: others may list and enter the folder but not write to it.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  const fs::path copy = folder / program.filename();
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
  return copy;
}

// Mode 0444 does not hold root back, so a test running as root needs an unprivileged run to see a
// write refused.
void MakeReadOnly(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

}  // namespace testsupport
