// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the script window's two long pieces of work against the command
// line doing the same in the same process, round after round, taking turns:
//   open: reading a script and counting what each entry earns on it, against
//         `tarvex-cli usage --codes --shortest --rom IMAGE SCRIPT`;
//   fit:  the window's fit on its own thread, watched every 100 ms as the
//         window repaints, against `tarvex-cli fit --codes --rom IMAGE SCRIPT`
//         (CPU time of the whole process: the watching counts).
// The two fits' proposals must be the same bytes.
// Usage: script_window_benchmark IMAGE SCRIPT [ROUNDS]
//        script_window_benchmark IMAGE SCRIPT --fit window|cli
//   The second form runs one fit in a fresh process, as a window or
//   tarvex-cli would, and prints its CPU time and a digest of its proposal,
//   so that a script can take turns without one fit's heap warming the
//   other's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "compressor/cli/tarvex_cli.h"
#include "compressor/dictionary/dictionary.h"
#include "scriptjobs/background_fit.h"
#include "scriptjobs/image_dictionary.h"
#include "scriptjobs/prepared_fit.h"
#include "scriptjobs/proposal_text.h"
#include "scriptjobs/script_source.h"
#include "scriptjobs/usage_tally.h"

namespace {

struct Times {
  double wall;
  double cpu;
};

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

template <typename Work>
Times Measure(Work work) {
  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  work();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(),
          CpuSeconds() - cpuStart};
}

std::string CommandLine(const std::vector<std::string>& words) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  tarvexcli::RunTarvexCli(words, in, out, err);
  return out.str();
}

// The window's fit: the script read whole, the fit on its own thread, its
// progress asked for every 100 ms as the window's timer does.
std::string WindowFit(const compressor::RomDictionary& rom, const std::string& script) {
  auto text = scriptjobs::ReadScriptText(script);
  auto prepared =
      scriptjobs::ScriptSource::HeldScripts({std::get<scriptjobs::ScriptText>(std::move(text))})
          .PrepareFit(rom, true, compressor::EncoderKind::kShortest, {});
  auto& fit = std::get<scriptjobs::PreparedFit>(prepared);
  scriptjobs::BackgroundFit background(fit.request);
  while (!background.IsDone()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    (void)background.LatestProgress();
  }
  const auto outcome = background.TakeOutcome();
  return scriptjobs::ProposalListText(scriptjobs::ChangedEntries(
      fit.request.table, std::get<compressor::FitResult>(outcome).table));
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::cerr << "usage: script_window_benchmark IMAGE SCRIPT [ROUNDS]\n";
    return 2;
  }
  const std::string image = argv[1];
  const std::string script = argv[2];
  const std::string third = argc > 3 ? argv[3] : "3";

  auto read = scriptjobs::ReadImageDictionary(image, false);
  if (!std::holds_alternative<scriptjobs::ImageDictionaryRead>(read)) {
    std::cerr << "the image was refused\n";
    return 1;
  }
  const compressor::RomDictionary rom =
      std::get<scriptjobs::ImageDictionaryRead>(std::move(read)).dictionary;

  if (third == "--fit" && argc > 4) {
    std::string proposal;
    const bool window = std::string(argv[4]) == "window";
    const Times times = Measure([&] {
      proposal =
          window ? WindowFit(rom, script) : CommandLine({"fit", "--codes", "--rom", image, script});
    });
    std::printf("%s fit CPU %.3f s, proposal %zu bytes, digest %zx\n", window ? "window" : "cli",
                times.cpu, proposal.size(), std::hash<std::string>{}(proposal));
    return 0;
  }
  const int rounds = std::stoi(third);
  std::vector<double> openWall, openRatio, fitCpu, cliFitCpu, fitRatio;
  std::string windowProposal, cliProposal;
  for (int round = 0; round < rounds; ++round) {
    const Times window = Measure([&] {
      auto text = scriptjobs::ReadScriptText(script);
      const compressor::Dictionary dictionary(rom.table);
      const auto usage =
          scriptjobs::ScriptSource::HeldScripts({std::get<scriptjobs::ScriptText>(std::move(text))})
              .Usage(dictionary, compressor::EncoderKind::kShortest, true);
      if (!std::holds_alternative<scriptjobs::ScriptUsage>(usage) ||
          std::get<scriptjobs::ScriptUsage>(usage).rows.empty()) {
        std::abort();
      }
    });
    const Times cli = Measure([&] {
      CommandLine({"usage", "--codes", "--shortest", "--rom", image, script});
    });
    openWall.push_back(window.wall);
    openRatio.push_back(window.cpu / cli.cpu);

    const Times windowFit = Measure([&] {
      auto text = scriptjobs::ReadScriptText(script);
      auto prepared =
          scriptjobs::ScriptSource::HeldScripts({std::get<scriptjobs::ScriptText>(std::move(text))})
              .PrepareFit(rom, true, compressor::EncoderKind::kShortest, {});
      auto& fit = std::get<scriptjobs::PreparedFit>(prepared);
      scriptjobs::BackgroundFit background(fit.request);
      while (!background.IsDone()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        (void)background.LatestProgress();
      }
      const auto outcome = background.TakeOutcome();
      windowProposal = scriptjobs::ProposalListText(scriptjobs::ChangedEntries(
          fit.request.table, std::get<compressor::FitResult>(outcome).table));
    });
    const Times cliFit = Measure([&] {
      cliProposal = CommandLine({"fit", "--codes", "--rom", image, script});
    });
    if (windowProposal != cliProposal) {
      std::cerr << "the window's proposal differs from tarvex-cli fit's\n";
      return 1;
    }
    fitCpu.push_back(windowFit.cpu);
    cliFitCpu.push_back(cliFit.cpu);
    fitRatio.push_back(windowFit.cpu / cliFit.cpu);
  }
  std::printf("open and usage: %.3f s wall (median of %d); CPU window / tarvex-cli usage: %.3f\n",
              Median(openWall), rounds, Median(openRatio));
  std::printf(
      "fit CPU: window %.2f s, tarvex-cli fit %.2f s (medians); window / tarvex-cli: %.3f\n",
      Median(fitCpu), Median(cliFitCpu), Median(fitRatio));
  std::printf("proposals: the same %zu bytes\n", cliProposal.size());
  return 0;
}
