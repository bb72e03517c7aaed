// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/pack_project.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <utility>

#include "gametext/folder_sync.h"
#include "housewords/file_words.h"
#include "scriptjobs/ccs_dictionary_in_use.h"

namespace scriptjobs {
namespace {

namespace fs = std::filesystem;

std::string Lowered(std::string text) {
  // Taken as unsigned char because std::tolower is undefined for a negative value, which a plain
  // char holds for a byte above 127 where char is signed.
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The folder without a trailing separator, whose last name is then its own.
fs::path Tidied(fs::path path) {
  path = path.lexically_normal();
  // `a/b/../c/` is first normalized to `a/c/`, then loses its separator and becomes `a/c`. Without
  // this, `filename()` would be empty and MakeFolderBeside would look inside OUT, not beside it. A
  // root is left as it is.
  if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) {
    path = path.parent_path();
  }
  return path;
}

bool Within(const fs::path& inner, const fs::path& outer) {
  // From `/p`, `/p/out` is `out` and lies within; `/q` is `../q` and does not. The same folder
  // gives `.` and counts as within. An empty result means that no relative path exists, as between
  // two drives.
  const fs::path relative = SameFileKey(inner).lexically_relative(SameFileKey(outer));
  return !relative.empty() && *relative.begin() != "..";
}

// Refuses any OUT where the copy could mix with other files: it must be apart from PROJECT, and
// either not there or an empty folder. If both are the same folder, the first test answers with
// kInsideProject.
std::optional<PackOutRefused> CheckOut(const fs::path& out, const fs::path& project) {
  using Kind = PackOutRefused::Kind;
  if (Within(out, project)) {
    return PackOutRefused{Kind::kInsideProject, out, project};
  }
  if (Within(project, out)) {
    return PackOutRefused{Kind::kProjectInsideOut, out, project};
  }
  std::error_code error;
  // Looks at the name itself and not at what it leads to, so that a link is refused even when it
  // leads to an empty folder or to nothing.
  const fs::file_status own = fs::symlink_status(out, error);
  if (fs::is_symlink(own)) {
    return PackOutRefused{Kind::kALink, out, project};
  }
  if (fs::exists(own)) {
    if (!fs::is_directory(own)) {
      return PackOutRefused{Kind::kNotAFolder, out, project};
    }
    // A folder that cannot be listed is refused as not empty, since nothing shows that it is.
    if (!fs::is_empty(out, error) || error) {
      return PackOutRefused{Kind::kNotEmpty, out, project};
    }
  }
  return std::nullopt;
}

gametext::FileError ErrorOf(const std::error_code& code) {
  return gametext::FileError(code.value(), code.message());
}

// A folder beside OUT that no one else has: made here, so that two packs at
// once cannot share it.
std::variant<fs::path, std::error_code> MakeFolderBeside(const fs::path& out) {
  const fs::path parent = out.parent_path().empty() ? fs::path(".") : out.parent_path();
  for (int attempt = 0;; ++attempt) {
    // Built with `+=`, which extends the one name where `/` would start a new part: for `packed`
    // the first try is `.packed.packing-0`. Standing in OUT's own parent, the folder can be put in
    // place by a rename.
    fs::path name = ".";
    name += out.filename();
    name += ".packing-" + std::to_string(attempt);
    std::error_code error;
    // False without an error means that the folder is already there, perhaps from another pack,
    // and the next number is tried. Testing for the name first and then making it would let two
    // packs take the same one.
    if (fs::create_directory(parent / name, error)) {
      return parent / name;
    }
    if (error || attempt > 1000) {
      return error ? error : std::make_error_code(std::errc::file_exists);
    }
  }
}

// Removes the copy being made, which holds only what this job wrote there
// (never a link), so nothing outside it goes with it.
std::vector<fs::path> RemoveMade(const fs::path& beside, const std::vector<fs::path>& parentsMade) {
  std::vector<fs::path> leftBehind;
  std::error_code error;
  // An empty path means that the failure came before the copy's folder was made, and only the
  // parents are to be undone.
  if (!beside.empty()) {
    fs::remove_all(beside, error);
    if (error || fs::exists(beside, error)) {
      leftBehind.push_back(beside);
    }
  }
  // Deepest first, after the copy that stood in them. `fs::remove` takes a folder only when it is
  // empty, so one that has since gained other files stays.
  for (auto folder = parentsMade.rbegin(); folder != parentsMade.rend(); ++folder) {
    fs::remove(*folder, error);
  }
  return leftBehind;
}

std::string CodeOfChangedEntryWords(const std::string& written) {
  return "The code " + written +
         " names an entry the new dictionary changes, so it would read as the new text. Write "
         "the text itself there, or keep the entry. Nothing is written.";
}

// A compressed module held in memory until the copy is written.
struct PackedModule {
  fs::path relative;
  std::string bytes;
};

// Puts the copy where OUT is. An empty folder there is replaced in one
// rename where the system allows it, else taken away first and made again
// if the rename fails.
std::error_code PlaceCopy(const fs::path& beside, const fs::path& out, bool outWasFolder,
                          const PackFileWrites& writes) {
  std::error_code error = writes.renameFolder(beside, out);
  // If OUT was not a folder there is nothing to take out of the way, and the first error is final.
  if (!error || !outWasFolder) {
    return error;
  }
  error.clear();
  // Removes OUT only while it is empty: files put there since CheckOut make this fail and are
  // kept.
  if (!fs::remove(out, error) || error) {
    return error ? error : std::make_error_code(std::errc::directory_not_empty);
  }
  error = writes.renameFolder(beside, out);
  // The copy could not take the place of the folder just removed, so the user's empty folder is
  // made again. The rename's error is the one reported, whether or not that works.
  if (error) {
    std::error_code remade;
    fs::create_directory(out, remade);
  }
  return error;
}

}  // namespace

// The functions are given by position: copy, write, rename. The first and the third take the same
// arguments, so swapping them would still compile.
PackFileWrites PackFileWritesOnDisk() {
  return {
      [](const fs::path& from, const fs::path& to) {
        std::error_code error;
        // With `none`, a file already at the target is an error and is not overwritten.
        fs::copy_file(from, to, fs::copy_options::none, error);
        return error;
      },
      [](const fs::path& file, std::string_view bytes) {
        std::error_code error;
        // Opening the stream would empty an existing file or write through a link, so any name
        // already there is refused, even a link that leads nowhere.
        if (fs::exists(fs::symlink_status(file, error))) {
          return std::make_error_code(std::errc::file_exists);
        }
        std::ofstream stream(file, std::ios::binary);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        stream.flush();
        // Taken after the flush, so that bytes the system refused, as on a full disk, count as a
        // failure; `fail()` after the close catches an error that only closing brings out.
        const bool written = stream.good();
        stream.close();
        return written && !stream.fail() ? std::error_code()
                                         : std::make_error_code(std::errc::io_error);
      },
      [](const fs::path& from, const fs::path& to) {
        std::error_code error;
        fs::rename(from, to, error);
        return error;
      },
  };
}

// Works in three stages: checks and reading, compressing in memory, then writing a whole copy
// beside OUT and renaming it into place. A refusal in the first two leaves the disk as it was, and
// PROJECT is only read throughout.
PackOutcome PackProject(const PackRequest& request, const PackDictionary& dictionary,
                        const gametext::StopAsked& stop, const PackFileWrites& writes,
                        const FolderLister& listFolder,
                        const compressor::EncoderFactory& makeEncoder) {
  const fs::path project = Tidied(request.project);
  const fs::path out = Tidied(request.out);
  if (auto refused = CheckOut(out, project)) {
    return std::move(*refused);
  }
  auto walked = WalkProject(project, listFolder);
  if (auto* refusal = std::get_if<ProjectWalkRefusal>(&walked)) {
    return std::move(*refusal);
  }
  const ProjectContents& contents = std::get<ProjectContents>(walked);
  PackDone done;
  done.foldersEnteredBefore = contents.foldersEnteredBefore;
  std::vector<CcsModuleFile> moduleFiles;
  // The dictionary module goes into the ccscript folder as the project
  // spells it, or into one made for it.
  fs::path ccscript = "ccscript";
  bool hasCcscript = false;
  for (const ProjectItem& item : contents.items) {
    if (item.kind == ProjectItem::Kind::kFolder && IsCcscriptFolderPath(item.relative)) {
      ccscript = item.relative;
      hasCcscript = true;
    }
    if (item.kind == ProjectItem::Kind::kCompiledModule) {
      // Compared in lower case and by file name alone, so the name is taken in whichever folder
      // and spelling it appears; the pack adds a module of that name itself.
      if (Lowered(item.relative.filename().string()) == kDictionaryModuleName) {
        return DictionaryModuleNameTaken{item.source};
      }
      // Modules are listed in the order of the walk. The writing loop counts on this order when it
      // takes the compressed modules one after another.
      moduleFiles.push_back({item.source, item.relative});
    } else if (item.kind == ProjectItem::Kind::kFile && IsModuleNotCompiledPath(item.relative)) {
      // Only noted for the report; as a plain file it is still copied unchanged.
      done.modulesNotCompiled.push_back(item.relative);
    }
  }

  // Every module read and compressed before the first byte is written.
  const compressor::Dictionary reading(dictionary.base.table);
  const CcsDictionaryInUse inUse{&reading, NameOf(dictionary.base), ""};
  auto loaded = LoadCcsModuleFiles(moduleFiles, gametext::OpenByteFile, &inUse);
  if (auto* unreadable = std::get_if<TextFileUnreadable>(&loaded)) {
    return std::move(*unreadable);
  }
  if (auto* refused = std::get_if<CcsModulesRefused>(&loaded)) {
    return std::move(*refused);
  }
  // A code a module writes itself stands for its entry's text as the base
  // image holds it; a changed entry would make it read as the new text.
  if (dictionary.changedEntries > 0) {
    CcsModulesRefused namingChanged;
    for (const LoadedCcsModule& module : std::get<std::vector<LoadedCcsModule>>(loaded)) {
      compressor::ForEachCcsPart(module.module, [&](const compressor::CcsPart& part) {
        const auto* code = std::get_if<compressor::CcsCodeGroup>(&part);
        // Only a code whose entry has other bytes in the new dictionary is refused. If entry 5 is
        // the same in both, a code naming it reads as before and may stay.
        if (code != nullptr &&
            !std::ranges::equal(dictionary.base.image->bytes.Entry(code->entry),
                                dictionary.dictionary.image->bytes.Entry(code->entry))) {
          namingChanged.messages.push_back(CcsPlacePrefix(module.file, code->line) +
                                           CodeOfChangedEntryWords(code->written));
        }
      });
    }
    // Returned after all modules are looked through, so that every place to change is listed at
    // once.
    if (!namingChanged.messages.empty()) {
      return namingChanged;
    }
  }
  const compressor::Dictionary compressing(dictionary.dictionary.table);
  const compressor::CcsDictionaryLine line{request.encoding, NameOf(dictionary.dictionary)};
  std::vector<PackedModule> packed;
  CcsModulesRefused refused;
  for (const LoadedCcsModule& module : std::get<std::vector<LoadedCcsModule>>(loaded)) {
    auto compressed = CompressCcsModuleNamingDictionary(module, compressing, line, makeEncoder);
    if (auto* refusal = std::get_if<CcsModuleRefusal>(&compressed)) {
      refused.messages.push_back(std::move(refusal->message));
      // Goes on to the next module to collect every refusal. `packed` then lacks this one, but the
      // return after the loop keeps such a gap from reaching the writing loop.
      continue;
    }
    auto& result = std::get<CompressedCcsModuleText>(compressed);
    done.textBytesBefore += result.textBytesBefore;
    done.textBytesAfter += result.textBytesAfter;
    packed.push_back({module.file.relative, std::move(result.bytes)});
  }
  if (!refused.messages.empty()) {
    return refused;
  }
  done.modules = packed.size();
  const fs::path dictionaryRelative = ccscript / fs::path(kDictionaryModuleName);
  const std::string dictionaryModule =
      DictionaryModuleText(dictionary.dictionary.image->bytes, dictionary.source);

  std::vector<fs::path> parentsMade;
  std::error_code error;
  // Notes the parents of OUT that are missing before they are made, outermost first. For
  // `/a/b/c/out` with only `/a` there, the list is `/a/b`, `/a/b/c`. RemoveMade walks it backwards
  // to undo them.
  for (fs::path folder = out.parent_path(); !folder.empty() && !fs::exists(folder, error);
       folder = folder.parent_path()) {
    parentsMade.insert(parentsMade.begin(), folder);
    if (folder == folder.parent_path()) {
      break;
    }
  }
  // Kept for PlaceCopy, which may take away an empty folder at OUT only if there was one.
  const bool outWasFolder = fs::is_directory(out, error);
  if (!out.parent_path().empty()) {
    fs::create_directories(out.parent_path(), error);
    if (error) {
      return PackWriteFailed{out.parent_path(), ErrorOf(error),
                             RemoveMade(fs::path(), parentsMade)};
    }
  }
  auto made = MakeFolderBeside(out);
  if (const auto* failed = std::get_if<std::error_code>(&made)) {
    return PackWriteFailed{out, ErrorOf(*failed), RemoveMade(fs::path(), parentsMade)};
  }
  const fs::path beside = std::get<fs::path>(made);
  // Cleans up and names the file by where it would have stood in OUT, since the folder beside is
  // gone by the time the user reads the message, unless it could not be removed.
  const auto failedAt = [&](const fs::path& relative, const std::error_code& code) {
    return PackWriteFailed{out / relative, ErrorOf(code), RemoveMade(beside, parentsMade)};
  };
  const auto stopAsked = [&] { return stop && stop(); };

  std::size_t nextModule = 0;
  // A folder must come before what it holds, because create_directory makes one level only and the
  // files are written straight into it.
  for (const ProjectItem& item : contents.items) {
    if (stopAsked()) {
      return PackStopped{RemoveMade(beside, parentsMade)};
    }
    const fs::path target = beside / item.relative;
    switch (item.kind) {
      case ProjectItem::Kind::kFolder:
        // False without an error means that the folder is already in the copy, as when two names
        // differ only in case on a system that ignores case. Going on would merge the two.
        if (!fs::create_directory(target, error) || error) {
          return failedAt(item.relative,
                          error ? error : std::make_error_code(std::errc::file_exists));
        }
        break;
      case ProjectItem::Kind::kFile:
        if (const std::error_code copied = writes.copyFile(item.source, target)) {
          return failedAt(item.relative, copied);
        }
        ++done.filesCopied;
        break;
      case ProjectItem::Kind::kCompiledModule:
        // Takes the next compressed module by count, not by name: the third module item met gets
        // `packed[2]`.
        if (const std::error_code written = writes.writeFile(target, packed[nextModule].bytes)) {
          return failedAt(item.relative, written);
        }
        ++nextModule;
        break;
    }
  }
  if (stopAsked()) {
    return PackStopped{RemoveMade(beside, parentsMade)};
  }
  // Without a ccscript folder in the project, the dictionary module's folder does not exist in the
  // copy yet.
  if (!hasCcscript && !fs::create_directory(beside / ccscript, error)) {
    return failedAt(ccscript, error ? error : std::make_error_code(std::errc::file_exists));
  }
  if (const std::error_code written =
          writes.writeFile(beside / dictionaryRelative, dictionaryModule)) {
    return failedAt(dictionaryRelative, written);
  }
  // The last point where a stop is heeded. Up to here OUT is untouched; once the copy is renamed
  // the pack is done.
  if (stopAsked()) {
    return PackStopped{RemoveMade(beside, parentsMade)};
  }
  if (const std::error_code placed = PlaceCopy(beside, out, outWasFolder, writes)) {
    return failedAt(fs::path(), placed);
  }
  // The copy is whole and in place; a folder that cannot be flushed only
  // puts its name at risk at a power cut, while PROJECT stays as it was, so
  // this is said nowhere.
  static_cast<void>(gametext::SyncFolder(out.parent_path()));
  // Set only now that the copy has its final name, so the path given is the one under OUT.
  done.dictionaryModule = out / dictionaryRelative;
  return done;
}

}  // namespace scriptjobs
