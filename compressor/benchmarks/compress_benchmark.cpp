// SPDX-License-Identifier: GPL-3.0-or-later
// Throughput of the one-pass engine and of the shortest encoding against the
// literal sixteen-lookup engine on the same megabyte of English text, with the
// built-in dictionary and with a loaded 768-entry dictionary.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "compressor/benchmarks/english_sample.h"
#include "compressor/dictionary/built_in_dictionary.h"
#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/compress_shortest.h"
#include "compressor/encoding/compress_text.h"
#include "compressor/tests/support/literal_engine.h"

namespace {

constexpr std::size_t kSampleSize = 1 << 20;

// The built-in sample cycles through a few dozen sentences, which a branch
// predictor partly learns; `--text=FILE` measures on a text of one's own
// instead, its lines joined by blanks, cut or repeated to the same size.
std::string& TextFile() {
  // Empty means the built-in sample. It has to be set before the first call of Sample(), which
  // keeps the text it read then.
  static std::string path;
  return path;
}

std::string ReadSample() {
  if (TextFile().empty()) {
    return benchmarks::EnglishSample(kSampleSize);
  }
  std::ifstream file(TextFile(), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The buffer iterators bypass the stream's state, so `!file` here tells of a file that could not
  // be opened. The test for an empty text is needed as well: the loop below would never end if
  // each round appended nothing.
  if (!file || text.empty()) {
    std::fprintf(stderr, "compress_benchmark: cannot read %s\n", TextFile().c_str());
    std::exit(2);
  }
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::string sample;
  // Appends whole copies until the size is reached, then cuts. A text of 300,000 bytes is taken
  // four times, to 1,200,000, and cut to 1,048,576.
  while (sample.size() < kSampleSize) {
    sample += text;
  }
  sample.resize(kSampleSize);
  return sample;
}

const std::string& Sample() {
  // Read once, on the first call. main makes that call before any benchmark runs, so reading the
  // file is not part of a measured time.
  static const std::string sample = ReadSample();
  return sample;
}

// A full dictionary as a ROM would give it: the built-in phrases at their
// indices and a one-character entry 0.
const gametext::CompressionTable& LoadedTable() {
  static const gametext::CompressionTable table = [] {
    gametext::CompressionTable built;
    built[0] = " ";
    // Rows count from 0 but entries from 1, because entry 0 is the blank set above: row 0 goes to
    // entry 1, row 1 to entry 2.
    for (std::size_t row = 0; row < compressor::BuiltInDictionary.size(); ++row) {
      built[row + 1] = std::string(compressor::BuiltInDictionary[row].phrase);
    }
    return built;
  }();
  return table;
}

void Report(benchmark::State& state, std::size_t byteCount) {
  // Counts the bytes of input text, not of output, so the rates of engines that compress
  // differently well can be compared. The size of the output goes into a counter of its own, taken
  // from the last iteration.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Sample().size()));
  state.counters["compressed_bytes"] = static_cast<double>(byteCount);
}

void BM_FastBuiltIn(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto outcome =
        compressor::CompressText(Sample(), compressor::Dictionary::BuiltIn().Index());
    // std::get throws if the outcome holds anything but a Compression. main looks for refused
    // characters in the sample before it starts the benchmarks.
    bytes = std::get<compressor::Compression>(outcome).byteCount;
    // Makes the result count as used, so that the optimizer cannot discard the work being timed.
    benchmark::DoNotOptimize(bytes);
  }
  Report(state, bytes);
}

void BM_FastLoaded(benchmark::State& state) {
  // Built outside the loop, so that the time covers compressing alone and not the indexing of the
  // table.
  const compressor::PhraseIndex index =
      compressor::PhraseIndex::FromCompressionTable(LoadedTable());
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto outcome = compressor::CompressText(Sample(), index);
    bytes = std::get<compressor::Compression>(outcome).byteCount;
    benchmark::DoNotOptimize(bytes);
  }
  Report(state, bytes);
}

void BM_ShortestBuiltIn(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto outcome =
        compressor::CompressShortest(Sample(), compressor::Dictionary::BuiltIn().Index());
    bytes = std::get<compressor::Compression>(outcome).byteCount;
    benchmark::DoNotOptimize(bytes);
  }
  Report(state, bytes);
}

void BM_ShortestLoaded(benchmark::State& state) {
  const compressor::PhraseIndex index =
      compressor::PhraseIndex::FromCompressionTable(LoadedTable());
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Same sample and same kind of index as in BM_FastLoaded, so the two differ only in the engine
    // called.
    const auto outcome = compressor::CompressShortest(Sample(), index);
    bytes = std::get<compressor::Compression>(outcome).byteCount;
    benchmark::DoNotOptimize(bytes);
  }
  Report(state, bytes);
}

void BM_LiteralBuiltIn(benchmark::State& state) {
  const auto lookup = testsupport::LiteralCompare2();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = testsupport::LiteralCompressText(Sample(), lookup).byteCount;
    benchmark::DoNotOptimize(bytes);
  }
  Report(state, bytes);
}

void BM_LiteralLoaded(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Here the lookup is made from the table inside the loop, so making it counts in the measured
    // time, unlike the index in the other two loaded benchmarks.
    bytes =
        testsupport::LiteralCompressText(Sample(), testsupport::LiteralCompareTable(LoadedTable()))
            .byteCount;
    benchmark::DoNotOptimize(bytes);
  }
  Report(state, bytes);
}

BENCHMARK(BM_FastBuiltIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastLoaded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortestBuiltIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortestLoaded)->Unit(benchmark::kMillisecond);
// One iteration is fixed for the literal engine. The library then adds "/iterations:1" to the
// benchmark's name, and RatioReporter::Finalize looks it up under that longer name, so a change
// here needs the same change there.
BENCHMARK(BM_LiteralBuiltIn)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LiteralLoaded)->Unit(benchmark::kMillisecond)->Iterations(1);

// Prints, after the usual table, each engine's speed and how many times as
// fast as the literal engine it ran in this same run, both from CPU time,
// which other work on a shared machine disturbs less than wall time.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // The adjusted time is for one iteration, in the unit of the run: 12 with kMillisecond is
      // stored as 0.012. A later run of the same name replaces the earlier one.
      seconds_[run.benchmark_name()] = run.GetAdjustedCPUTime() * ToSeconds(run.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    // Ratios wait until here because the literal benchmarks are registered last, so their times
    // are not yet known when the others are reported.
    ConsoleReporter::Finalize();
    for (const char* mode : {"BuiltIn", "Loaded"}) {
      const std::string literal = std::string("BM_Literal") + mode + "/iterations:1";
      for (const char* engine : {"Fast", "Shortest"}) {
        const std::string measured = std::string("BM_") + engine + mode;
        // A benchmark filter can leave out either side. Without this test, operator[] would insert
        // a time of 0 and the line would divide by it.
        if (seconds_.count(literal) != 0 && seconds_.count(measured) != 0) {
          // A megabyte is 1e6 bytes here. With 0.01 s measured and 2 s for the literal engine, the
          // sample of 1,048,576 bytes gives 105 MB/s and 200 times as fast.
          std::printf("%s, %s: %.0f MB/s, %.0f times as fast as the literal engine\n",
                      std::string(mode) == "BuiltIn" ? "built-in dictionary" : "loaded dictionary",
                      std::string(engine) == "Fast" ? "greedy" : "shortest",
                      static_cast<double>(Sample().size()) / seconds_[measured] / 1e6,
                      seconds_[literal] / seconds_[measured]);
        }
      }
    }
  }

 private:
  static double ToSeconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1e-9;
      case benchmark::kMicrosecond:
        return 1e-6;
      case benchmark::kMillisecond:
        return 1e-3;
      default:
        return 1;
    }
  }

  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  // Has to come before the loop: it takes the library's own options out of `argv` and lowers
  // `argc`, so that what is left is either --text= or a mistake.
  benchmark::Initialize(&argc, argv);
  const std::string_view textOption = "--text=";
  for (int at = 1; at < argc; ++at) {
    const std::string_view argument = argv[at];
    // An argument shorter than the option gives a shorter substring, which compares unequal, so it
    // needs no length check.
    if (argument.substr(0, textOption.size()) != textOption) {
      std::fprintf(stderr, "usage: compress_benchmark [benchmark options] [--text=FILE]\n");
      return 2;
    }
    // The last --text= wins, and one with nothing behind it selects the built-in sample.
    TextFile() = argument.substr(textOption.size());
  }
  // This first call of Sample() also reads the file, so an unreadable one ends the program here
  // with status 2, before any benchmark has started.
  if (const auto refused = compressor::FindRefusedCharacter(Sample())) {
    std::fprintf(stderr, "compress_benchmark: character %zu of the sample has no game code\n",
                 refused->position);
    return 2;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
