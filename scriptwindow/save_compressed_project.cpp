// SPDX-License-Identifier: GPL-3.0-or-later
// The window's save of a compressed project: the job `tarvex-cli pack` runs,
// with the dictionary the window shows.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scriptjobs/pack_project.h"
#include "scriptjobs/pack_words.h"
#include "scriptjobs/proposal_dictionary.h"
#include "scriptwindow/program_title.h"
#include "scriptwindow/script_window_commands.h"
#include "systemtext/utf8_path.h"

namespace scriptwindow {

using dialogs::MessageIcon;

bool ScriptWindowCommands::CanSaveProject() const {
  return project_.has_value() && session_.Commands().saveCompressed;
}

void ScriptWindowCommands::SaveCompressedProject() {
  if (!CanSaveProject()) {
    return;
  }
  const auto folder =
      dialogs_.AskFolder({"Save Compressed Project", DialogFolder(false), /*mayBeNew=*/true});
  if (!folder) {
    return;
  }
  // The image's dictionary as it is on disk now, which the game will read.
  std::optional<compressor::RomDictionary> onDisk = ReadImageAgain();
  if (!onDisk) {
    return;
  }
  const gametext::DictionaryFingerprint fingerprint = onDisk->image->fingerprint;
  scriptjobs::PackDictionary packing{
      *onDisk,
      {std::string(kProgramTitle), systemtext::Utf8FromPath(session_.Image()->filename()),
       fingerprint, std::nullopt},
      0,
      *onDisk};
  if (const auto& fit = session_.Fit(); fit && !fit->proposal.empty()) {
    // The proposal was made for the dictionary the fit read; put into
    // another, its texts would land on other entries' bytes.
    if (fit->seen != onDisk->table) {
      Say("The image's dictionary has changed since the fit: fit again before saving the "
          "project. Nothing was saved.",
          MessageIcon::kCritical);
      return;
    }
    std::vector<tableeditor::EntryEdit> edits;
    for (const auto& [index, text] : fit->proposal) {
      edits.push_back({edits.size() + 1, index, text});
    }
    auto proposed = scriptjobs::DictionaryWithProposal(*onDisk, edits);
    auto* dictionary = std::get_if<scriptjobs::ProposalDictionary>(&proposed);
    if (dictionary == nullptr) {
      Say("The proposal does not fit the image's entries. Nothing was saved.",
          MessageIcon::kCritical);
      return;
    }
    packing.dictionary = std::move(dictionary->dictionary);
    packing.changedEntries = dictionary->changedEntries;
    packing.source.proposalName = "the fit shown";
  }
  const scriptjobs::PackRequest request{*project_, *folder, session_.Settings().encoding};
  scriptjobs::PackOutcome outcome;
  {
    dialogs::WaitPointer wait(dialogs_);
    outcome = scriptjobs::PackProject(request, packing, {}, scriptjobs::PackFileWritesOnDisk(),
                                      scriptjobs::ListFolderOnDisk, session_.Encoders());
  }
  Say(dialogs::MessageLines(scriptjobs::PackWords(outcome, request, packing)),
      std::holds_alternative<scriptjobs::PackDone>(outcome) ? MessageIcon::kInformation
                                                            : MessageIcon::kCritical);
}

}  // namespace scriptwindow
