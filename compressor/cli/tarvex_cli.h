#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace tarvexcli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

// Runs one command line (without the program's name): results to `out`,
// messages to `err`; returns the exit status.
int RunTarvexCli(const std::vector<std::string>& words, std::istream& in, std::ostream& out,
                 std::ostream& err);

}  // namespace tarvexcli
