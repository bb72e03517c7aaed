// SPDX-License-Identifier: GPL-3.0-or-later
// Peak memory of tarvex-cli's jobs on CCScript modules, each run as a child
// whose peak resident set the system reports (wait4), set against the size
// of the largest module of the run and against the bound the jobs keep:
// 8 bytes per byte of the largest module plus 64 MB.
//
//   ccs_memory_benchmark TARVEX_CLI [SCRATCH_FOLDER] [MEGABYTES] [IMAGE]
//
// MEGABYTES (default 20) is the length of the one long string, and of the
// text of the module that is compressed and then decompressed. With an
// IMAGE, `fit --ccs` on a module of a megabyte of strings is set against
// `fit --codes` on the same strings as the lines of a script.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMegabyte = 1024 * 1024;

// Words of ordinary English, drawn in a fixed order that does not repeat
// soon, so that the compressor meets text and not one phrase again and again.
const std::vector<std::string> kWords = {
    "the",  "other", "there", "then",   "them",  "house", "town",    "would",  "like",
    "you",  "to",    "rest",  "for",    "a",     "while", "and",     "see",    "what",
    "is",   "in",    "store", "today",  "hello", "good",  "evening", "night",  "walk",
    "park", "fine",  "day",   "meteor", "fell",  "on",    "hill",    "behind", "of"};

std::string EnglishText(std::uint64_t bytes) {
  std::string text;
  text.reserve(bytes + 16);
  std::uint32_t state = 12345;
  while (text.size() < bytes) {
    state = state * 1103515245u + 12345u;
    text += kWords[(state >> 16) % kWords.size()];
    text += ' ';
  }
  text.resize(bytes);
  return text;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(2);
  }
}

struct Run {
  int status;
  std::uint64_t peakBytes;
};

// Runs the program with its output thrown away, and gives its peak memory.
Run RunChild(const std::vector<std::string>& words) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& word : words) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, words[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", words[0].c_str());
    std::exit(2);
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  // Linux gives ru_maxrss in kilobytes.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          static_cast<std::uint64_t>(usage.ru_maxrss) * 1024};
}

struct ModuleSizes {
  std::uint64_t largest = 0;
  std::uint64_t all = 0;
};

ModuleSizes SizesOf(const fs::path& where) {
  if (fs::is_regular_file(where)) {
    return {fs::file_size(where), fs::file_size(where)};
  }
  ModuleSizes sizes;
  for (const auto& entry : fs::recursive_directory_iterator(where)) {
    if (entry.is_regular_file()) {
      sizes.largest = std::max<std::uint64_t>(sizes.largest, entry.file_size());
      sizes.all += entry.file_size();
    }
  }
  return sizes;
}

// The figures of one run, for runs set against each other.
Run Measured(const std::string& name, const std::vector<std::string>& words) {
  const Run run = RunChild(words);
  std::printf("%-46s status %d  peak %7.1f MB\n", name.c_str(), run.status,
              static_cast<double>(run.peakBytes) / kMegabyte);
  std::fflush(stdout);
  return run;
}

void Report(const std::string& name, const std::vector<std::string>& words,
            const fs::path& modules) {
  const ModuleSizes sizes = SizesOf(modules);
  const Run run = RunChild(words);
  const auto peak = static_cast<double>(run.peakBytes);
  const double bound = 8.0 * static_cast<double>(sizes.largest) + 64.0 * kMegabyte;
  std::printf(
      "%-46s status %d  largest module %8.3f MB, all %7.2f MB  peak %7.1f MB = %9.2f x "
      "largest, %6.2f x all  (8 x largest + 64 MB = %6.1f MB: %s)\n",
      name.c_str(), run.status, static_cast<double>(sizes.largest) / kMegabyte,
      static_cast<double>(sizes.all) / kMegabyte, peak / kMegabyte,
      peak / static_cast<double>(sizes.largest), peak / static_cast<double>(sizes.all),
      bound / kMegabyte, peak <= bound ? "within" : "OVER");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s TARVEX_CLI [SCRATCH_FOLDER] [MEGABYTES]\n", argv[0]);
    return 2;
  }
  const std::string cli = fs::absolute(argv[1]).string();
  const fs::path scratch = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "ccs-memory";
  const std::uint64_t megabytes = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20;
  fs::remove_all(scratch);

  // 20,000 small modules of a few strings each.
  const fs::path many = scratch / "many";
  for (int i = 0; i < 20000; ++i) {
    WriteFile(many / ("d" + std::to_string(i / 1000)) / ("m" + std::to_string(i) + ".ccs"),
              "m" + std::to_string(i) + ":\n    \"@" + EnglishText(60) + "\" next\n    \"" +
                  EnglishText(90) + "\" end\n");
  }
  Report("usage --ccs, 20,000 small modules", {cli, "usage", "--ccs", many.string()}, many);
  Report("compress --ccs --out, 20,000 small modules",
         {cli, "compress", "--ccs", "--out", (scratch / "many-packed").string(), many.string()},
         many);
  Report("decompress --ccs --out, 20,000 small modules",
         {cli, "decompress", "--ccs", "--out", (scratch / "many-unpacked").string(),
          (scratch / "many-packed").string()},
         scratch / "many-packed");
  fs::remove_all(many);
  fs::remove_all(scratch / "many-packed");
  fs::remove_all(scratch / "many-unpacked");

  // One string of MEGABYTES on one line.
  const fs::path longLine = scratch / "long" / "long.ccs";
  WriteFile(longLine, "long:\n    \"" + EnglishText(megabytes * kMegabyte) + "\" end\n");
  Report("usage --ccs, one " + std::to_string(megabytes) + " MB string on one line",
         {cli, "usage", "--ccs", longLine.string()}, longLine);
  Report("compress --ccs --out, the same",
         {cli, "compress", "--ccs", "--out", (scratch / "long-packed").string(), longLine.string()},
         longLine);
  fs::remove_all(scratch / "long-packed");

  // A large compressed module: MEGABYTES of text in 100-character strings,
  // compressed by the program itself, then read back.
  std::string strings = "big:\n";
  const std::uint64_t lines = megabytes * kMegabyte / 100;
  for (std::uint64_t i = 0; i < lines; ++i) {
    strings += "    \"@" + EnglishText(100) + "\" next\n";
  }
  const fs::path big = scratch / "big" / "big.ccs";
  WriteFile(big, strings);
  strings.clear();
  strings.shrink_to_fit();
  Report("usage --ccs, " + std::to_string(megabytes) + " MB in 100-character strings",
         {cli, "usage", "--ccs", big.string()}, big);
  Report("compress --ccs --out, the same",
         {cli, "compress", "--ccs", "--out", (scratch / "big-packed").string(), big.string()}, big);
  Report("decompress --ccs --out, it compressed",
         {cli, "decompress", "--ccs", "--out", (scratch / "big-unpacked").string(),
          (scratch / "big-packed" / "big.ccs").string()},
         scratch / "big-packed" / "big.ccs");

  if (argc > 4) {
    const std::string image = fs::absolute(argv[4]).string();
    std::string module = "fit:\n";
    std::string script;
    for (std::uint64_t i = 0; i < kMegabyte / 100; ++i) {
      const std::string line = "@" + EnglishText(100);
      module += "    \"" + line + "\" next\n";
      script += line + "\n";
    }
    const fs::path fitModule = scratch / "fit" / "fit.ccs";
    const fs::path fitScript = scratch / "fit" / "fit.txt";
    WriteFile(fitModule, module);
    WriteFile(fitScript, script);
    const Run codes = Measured("fit --codes, a megabyte of strings as lines",
                               {cli, "fit", "--rom", image, "--codes", fitScript.string()});
    const Run modules = Measured("fit --ccs, the same strings in one module",
                                 {cli, "fit", "--rom", image, "--ccs", fitModule.string()});
    const auto over = static_cast<double>(modules.peakBytes) - static_cast<double>(codes.peakBytes);
    std::printf("fit --ccs takes %.1f MB more than fit --codes = %.2f x the module (%.2f MB)\n",
                over / kMegabyte, over / static_cast<double>(fs::file_size(fitModule)),
                static_cast<double>(fs::file_size(fitModule)) / kMegabyte);
  }
  fs::remove_all(scratch);
  return 0;
}
