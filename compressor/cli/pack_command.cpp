// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/pack_command.h"

#include <optional>
#include <string>

#include "commandline/exit_status.h"
#include "compressor/cli/dictionary_of_rom.h"
#include "scriptjobs/pack_project.h"
#include "scriptjobs/pack_words.h"
#include "systemtext/stop_signal.h"
#include "systemtext/utf8_path.h"

namespace tarvexcli {

int RunPack(const PackCommand& command, const commandline::Reporter& reporter,
            const compressor::EncoderFactory& makeEncoder) {
  auto dictionary = DictionaryOfRom(command.rom, command.force, reporter);
  if (!dictionary) {
    return commandline::kExitRefused;
  }
  const gametext::DictionaryFingerprint fingerprint = dictionary->image->fingerprint;
  scriptjobs::PackDictionary packing{
      *dictionary,
      {std::string(reporter.Program()), systemtext::Utf8FromPath(command.rom.filename()),
       fingerprint, std::nullopt},
      0,
      std::move(*dictionary)};
  const scriptjobs::PackRequest request{
      command.project, command.out,
      command.greedy ? compressor::EncoderKind::kGreedy : compressor::EncoderKind::kShortest};
  scriptjobs::PackOutcome outcome;
  {
    // A stop leaves OUT as it was: the job cleans up what it made beside.
    const systemtext::CaughtStop caught;
    outcome = scriptjobs::PackProject(
        request, packing, [] { return systemtext::CaughtStop::Caught() != 0; },
        scriptjobs::PackFileWritesOnDisk(), scriptjobs::ListFolderOnDisk, makeEncoder);
  }
  for (const std::string& line : scriptjobs::PackWords(outcome, request, packing)) {
    reporter.Say(line);
  }
  if (std::holds_alternative<scriptjobs::PackDone>(outcome)) {
    return commandline::kExitSuccess;
  }
  if (std::holds_alternative<scriptjobs::PackStopped>(outcome)) {
    return systemtext::CaughtStop::ExitStatus(systemtext::CaughtStop::Caught());
  }
  if (scriptjobs::IsPackUsageMistake(outcome)) {
    return commandline::kExitUsage;
  }
  return commandline::kExitRefused;
}

}  // namespace tarvexcli
