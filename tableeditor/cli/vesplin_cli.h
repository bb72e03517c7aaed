#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vesplincli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

// Runs one command line (without the program's name): results to `out`,
// messages to `err`; returns the exit status.
int RunVesplinCli(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace vesplincli
