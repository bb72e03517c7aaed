// SPDX-License-Identifier: GPL-3.0-or-later
// Fits the built-in dictionary's slots to a script read from a file and
// prints one line of figures: the fewest-bytes size with the built-in
// dictionary and with the fitted one, their ratio, and the process's CPU time
// and peak memory. With --part N/D only the first N/D of the characters are
// used (whole lines); with --held-out the fit sees the odd lines and the
// sizes are those of the even lines. Each measurement is a process of its
// own, so that the peak memory is that measurement's.
//
// Usage: fit_benchmark FILE [--part N/D] [--held-out] [--greedy] [--trace]

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "compressor/dictionary/dictionary.h"
#include "compressor/fit/dictionary_fit.h"

namespace {

double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: fit_benchmark FILE [--part N/D] [--held-out] [--greedy] [--trace]\n";
    return 2;
  }
  std::size_t numerator = 1;
  std::size_t denominator = 1;
  bool heldOut = false;
  bool greedy = false;
  bool trace = false;
  for (int k = 2; k < argc; ++k) {
    const std::string word = argv[k];
    if (word == "--part" && k + 1 < argc) {
      const std::string part = argv[++k];
      numerator = std::stoul(part.substr(0, part.find('/')));
      denominator = std::stoul(part.substr(part.find('/') + 1));
    } else if (word == "--held-out") {
      heldOut = true;
    } else if (word == "--trace") {
      trace = true;
    } else if (word == "--greedy") {
      greedy = true;
    } else {
      std::cerr << "unknown option " << word << "\n";
      return 2;
    }
  }
  std::ifstream file(argv[1], std::ios::binary);
  std::vector<std::string> lines;
  std::size_t characters = 0;
  for (std::string line; std::getline(file, line);) {
    characters += line.size();
    lines.push_back(std::move(line));
  }
  const std::size_t wanted = characters * numerator / denominator;
  std::vector<std::string> script;
  std::size_t taken = 0;
  for (std::string& line : lines) {
    if (taken >= wanted) {
      break;
    }
    taken += line.size();
    script.push_back(std::move(line));
  }
  lines.clear();
  lines.shrink_to_fit();

  std::vector<std::string> fitted;
  std::vector<std::string> measured;
  for (std::size_t k = 0; k < script.size(); ++k) {
    if (!heldOut) {
      fitted.push_back(script[k]);
      measured.push_back(script[k]);
    } else if (k % 2 == 0) {
      fitted.push_back(script[k]);  // line 1, 3, 5, ... counted from 1
    } else {
      measured.push_back(script[k]);
    }
  }
  script.clear();

  compressor::FitRequest request;
  request.table = compressor::Dictionary::BuiltIn().Table();
  for (std::size_t index = 1; index < request.table.size(); ++index) {
    const std::size_t size = request.table[index].size();
    if (size >= 3 && size <= 16) {
      request.freeSlots.push_back({index, size});
    }
  }
  request.runs = std::move(fitted);
  request.encoding = greedy ? compressor::EncoderKind::kGreedy : compressor::EncoderKind::kShortest;
  std::size_t fittedCharacters = 0;
  for (const std::string& run : request.runs) {
    fittedCharacters += run.size();
  }
  rusage start{};
  getrusage(RUSAGE_SELF, &start);
  const compressor::FitResult result =
      compressor::FitDictionary(request, [&](const compressor::FitProgress& progress) {
        if (trace) {
          std::fprintf(stderr, "stage %d round %zu bytes %llu\n", static_cast<int>(progress.stage),
                       progress.round, static_cast<unsigned long long>(progress.bytes));
        }
      });
  rusage end{};
  getrusage(RUSAGE_SELF, &end);

  compressor::ScriptSizes before = result.before;
  compressor::ScriptSizes after = result.after;
  if (heldOut) {
    const auto sizesOf = [&](const gametext::CompressionTable& table) {
      return compressor::ScriptSizes{
          compressor::EncodedSize(measured, table, compressor::EncoderKind::kShortest),
          compressor::EncodedSize(measured, table, compressor::EncoderKind::kGreedy)};
    };
    before = sizesOf(request.table);
    after = sizesOf(result.table);
  }
  std::size_t changed = 0;
  for (std::size_t index = 0; index < request.table.size(); ++index) {
    changed += result.table[index] != request.table[index] ? 1u : 0u;
  }
  std::printf(
      "fitted on %zu characters%s: fewest bytes %llu with the built-in dictionary, %llu fitted, "
      "ratio %.4f; greedy %llu -> %llu; %zu entries changed; fit CPU %.2f s; peak memory %.1f "
      "MB\n",
      fittedCharacters, heldOut ? " (sizes of the other half)" : "",
      static_cast<unsigned long long>(before.shortest),
      static_cast<unsigned long long>(after.shortest),
      static_cast<double>(after.shortest) / static_cast<double>(before.shortest),
      static_cast<unsigned long long>(before.greedy), static_cast<unsigned long long>(after.greedy),
      changed, CpuSeconds(end) - CpuSeconds(start), static_cast<double>(end.ru_maxrss) / 1024.0);
  return 0;
}
