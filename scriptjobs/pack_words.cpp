// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/pack_words.h"

#include <cstdio>

#include "housewords/file_words.h"
#include "scriptjobs/new_files_beside.h"

namespace scriptjobs {
namespace {

namespace fs = std::filesystem;

// Turns the outcome of a pack into sentences for the user, and tells mistakes in naming a folder
// from other refusals and failures. PackWords tries the outcome's alternatives one after another.
// Success goes to DoneWords, which joins the counts, the dictionary's origin and any warnings.
// Refusals end by saying that nothing was written, while a failed write and a stop share a tail
// about OUT and about what could not be removed.
std::string Counted(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The separator goes in front of a name once `names` holds something, so two paths give "a, b" and
// one gives "a". An empty list gives an empty string, which is why callers test for that before
// building a sentence around it.
std::string Names(const std::vector<fs::path>& paths) {
  std::string names;
  for (const fs::path& path : paths) {
    names += (names.empty() ? "" : ", ") + housewords::FileNameWords(path);
  }
  return names;
}

// Gives a fragment that starts with its own comma, since DoneWords appends it straight after a
// number and the word "after". It is empty when `before` is 0, which would divide by zero, and
// when the text grew, where the unsigned subtraction would wrap. From 1000 to 600 it reads ", 400
// bytes (40.0 %) saved".
std::string Saved(std::size_t before, std::size_t after) {
  if (before == 0 || after > before) {
    return "";
  }
  // The checks above keep the share between 0.0 and 100.0, so the buffer has ample room.
  char percent[32];
  std::snprintf(percent, sizeof percent, "%.1f",
                100.0 * static_cast<double>(before - after) / static_cast<double>(before));
  return ", " + std::to_string(before - after) + " bytes (" + percent + " %) saved";
}

// `image` must not be null. The fingerprint is taken from the dictionary packed with, not from
// `base`, so for a proposal it identifies the changed bytes although the image's name stands
// beside it.
std::string DictionaryWords(const PackDictionary& dictionary) {
  const std::string fingerprint =
      gametext::FingerprintText(dictionary.dictionary.image->fingerprint);
  if (dictionary.changedEntries == 0) {
    return "The dictionary is the image's own (" + dictionary.source.imageName + ", dictionary " +
           fingerprint + ").";
  }
  return "The dictionary is a proposal: " + Counted(dictionary.changedEntries, "entry", "entries") +
         " changed (" + dictionary.source.proposalName.value_or("") + " on " +
         dictionary.source.imageName + ", dictionary " + fingerprint + ").";
}

// The first two sentences and the closing advice to compile are always there; the ones between
// appear only when they have something to tell.
std::vector<std::string> DoneWords(const PackDone& done, const PackRequest& request,
                                   const PackDictionary& dictionary) {
  std::vector<std::string> words{
      "Packed " + housewords::FileNameWords(request.project) + " into " +
          housewords::FileNameWords(request.out) + ": " +
          Counted(done.modules, "module", "modules") + " compressed, " +
          (done.modules == 1 ? "its" : "their") + " text " + std::to_string(done.textBytesBefore) +
          " bytes before and " + std::to_string(done.textBytesAfter) + " after" +
          Saved(done.textBytesBefore, done.textBytesAfter) + "; " +
          (done.filesCopied == 1
               ? "1 other file copied as it is."
               : std::to_string(done.filesCopied) + " other files copied as they are."),
      DictionaryWords(dictionary) + " " + housewords::FileNameWords(done.dictionaryModule) +
          " installs it at every compile.",
  };
  if (!done.modulesNotCompiled.empty()) {
    words.push_back(
        "Not compiled by CoilSnake, being in a subfolder of ccscript, and copied "
        "unchanged: " +
        Names(done.modulesNotCompiled) + ".");
  }
  if (!done.foldersEnteredBefore.empty()) {
    words.push_back("Reached again through a link, and not copied a second time: " +
                    Names(done.foldersEnteredBefore) + ".");
  }
  // Packing compresses the project's modules only. Text that stays in the base ROM keeps its old
  // codes, and these now expand through the changed entries, so the warning is needed as soon as
  // one entry differs.
  if (dictionary.changedEntries > 0) {
    words.push_back(
        "Every text the game keeps from the base ROM and reads through the changed entries "
        "will read differently; only a full decompile of the script avoids it.");
  }
  words.push_back("Compile " + housewords::FileNameWords(request.out) +
                  " with CoilSnake, with the base ROM you always use.");
  return words;
}

// The switch has no default label, so a compiler that checks enum switches can point out a kind
// added without a sentence. The return after it is reached only by a value outside the enum.
std::string OutRefusedWords(const PackOutRefused& refused) {
  const std::string out = housewords::FileNameWords(refused.out);
  const std::string project = housewords::FileNameWords(refused.project);
  switch (refused.kind) {
    case PackOutRefused::Kind::kNotEmpty:
      return out + " is a folder that holds something: give a new folder or an empty one.";
    case PackOutRefused::Kind::kNotAFolder:
      return out + " is a file: give a new folder or an empty one.";
    case PackOutRefused::Kind::kALink:
      return out + " is a link: give a new folder or an empty one, not a link to one.";
    case PackOutRefused::Kind::kInsideProject:
      return out + " lies inside the project " + project +
             ": give a folder outside it, or the copy would be copied.";
    case PackOutRefused::Kind::kProjectInsideOut:
      return "The project " + project + " lies inside " + out + ": give a folder outside it.";
  }
  return {};
}

}  // namespace

// `request` and `dictionary` must be the ones the pack ran with, since the outcome itself repeats
// neither the project's name nor the dictionary's source.
std::vector<std::string> PackWords(const PackOutcome& outcome, const PackRequest& request,
                                   const PackDictionary& dictionary) {
  const std::string nothing = "Nothing was written.";
  if (const auto* done = std::get_if<PackDone>(&outcome)) {
    return DoneWords(*done, request, dictionary);
  }
  if (const auto* out = std::get_if<PackOutRefused>(&outcome)) {
    return {OutRefusedWords(*out) + " " + nothing};
  }
  if (const auto* walk = std::get_if<ProjectWalkRefusal>(&outcome)) {
    return {ProjectWalkMessage(*walk) + " " + nothing};
  }
  if (const auto* taken = std::get_if<DictionaryModuleNameTaken>(&outcome)) {
    return {housewords::FileNameWords(taken->module) +
            " has the name of the module that installs "
            "the dictionary (" +
            std::string(kDictionaryModuleName) + "); rename it to pack the project. " + nothing};
  }
  if (const auto* unreadable = std::get_if<TextFileUnreadable>(&outcome)) {
    return {housewords::FileFailureWords(unreadable->path, unreadable->error), nothing};
  }
  // One refusal can carry several messages; they are copied because the outcome is const, and the
  // closing sentence is said once after them all.
  if (const auto* refused = std::get_if<CcsModulesRefused>(&outcome)) {
    std::vector<std::string> words = refused->messages;
    words.push_back(nothing);
    return words;
  }
  // Only PackWriteFailed and PackStopped are left from here on. An alternative added to
  // PackOutcome needs its own branch above, or std::get<PackStopped> below throws
  // std::bad_variant_access.
  std::vector<fs::path> leftBehind;
  std::vector<std::string> words;
  if (const auto* failed = std::get_if<PackWriteFailed>(&outcome)) {
    words.push_back(housewords::FileFailureWords(failed->file, failed->error));
    leftBehind = failed->leftBehind;
  } else {
    words.push_back("Stopped.");
    leftBehind = std::get<PackStopped>(outcome).leftBehind;
  }
  // "Nothing was written" would be wrong here: part of the copy may already have been made beside
  // OUT, so the promise covers OUT alone and any remains are named next.
  words.push_back(housewords::FileNameWords(request.out) + " is as it was.");
  if (!leftBehind.empty()) {
    words.push_back("Could not remove " + Names(leftBehind) + ".");
  }
  return words;
}

// The kind is read only after holds_alternative has confirmed the type, as std::get would throw
// otherwise. Of the walk's refusals only kNotAProject counts as a naming mistake; a broken link, a
// special file or an unlistable folder counts as a failure.
bool IsPackUsageMistake(const PackOutcome& outcome) {
  return std::holds_alternative<PackOutRefused>(outcome) ||
         std::holds_alternative<DictionaryModuleNameTaken>(outcome) ||
         (std::holds_alternative<ProjectWalkRefusal>(outcome) &&
          std::get<ProjectWalkRefusal>(outcome).kind == ProjectWalkRefusal::Kind::kNotAProject);
}

}  // namespace scriptjobs
