// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "compressor/dictionary/rom_dictionary.h"
#include "compressor/encoding/make_encoder.h"
#include "gametext/new_file_write.h"
#include "scriptjobs/ccs_module_jobs.h"
#include "scriptjobs/dictionary_module.h"
#include "scriptjobs/project_walk.h"

namespace scriptjobs {

// The name of the module a packed project installs its dictionary with, in
// its ccscript folder.
inline constexpr std::string_view kDictionaryModuleName = "dictionary.ccs";

// The dictionary a project is packed with: its bytes (an image's, or an
// image's with a proposal put in memory), where they came from, and how many
// entries differ from the image's own (0: the image's own dictionary). `base`
// is the image's own, which a module that names its dictionary must name.
struct PackDictionary {
  compressor::RomDictionary dictionary;  // `image` holds the bytes
  DictionaryModuleSource source;
  std::size_t changedEntries = 0;
  compressor::RomDictionary base;
};

struct PackRequest {
  std::filesystem::path project;
  std::filesystem::path out;
  compressor::EncoderKind encoding = compressor::EncoderKind::kShortest;
};

// How the copy reaches the disk; a seam for tests, which make a write fail.
// Each gives the system's error, or none. `copyFile` reads through links and
// makes a new file; `writeFile` makes a new file of `bytes`; `renameFolder`
// renames the finished copy onto OUT.
struct PackFileWrites {
  std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)>
      copyFile;
  std::function<std::error_code(const std::filesystem::path& file, std::string_view bytes)>
      writeFile;
  std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)>
      renameFolder;
};
PackFileWrites PackFileWritesOnDisk();

// OUT may not take the copy; nothing was written.
struct PackOutRefused {
  enum class Kind {
    kNotEmpty,       // a folder that holds something
    kNotAFolder,     // a file stands there
    kALink,          // a link stands there: the copy would replace the link, not what it leads to
    kInsideProject,  // OUT lies in PROJECT (or is it)
    kProjectInsideOut,  // PROJECT lies in OUT
  };
  Kind kind;
  std::filesystem::path out;
  std::filesystem::path project;
};

// PROJECT holds a module under the dictionary module's name (any letter case).
struct DictionaryModuleNameTaken {
  std::filesystem::path module;
};

// Writing the copy failed; OUT is as it was. `leftBehind`: what could not be
// removed again.
struct PackWriteFailed {
  std::filesystem::path file;  // in OUT, as the user will know it
  gametext::FileError error;
  std::vector<std::filesystem::path> leftBehind;
};

// Told to stop; OUT is as it was.
struct PackStopped {
  std::vector<std::filesystem::path> leftBehind;
};

// The copy is in place.
struct PackDone {
  std::size_t modules = 0;
  std::size_t textBytesBefore = 0;  // of the modules' text strings, as PROJECT holds them
  std::size_t textBytesAfter = 0;   // the same compressed, each dictionary code two bytes
  std::size_t filesCopied = 0;      // besides the modules and the dictionary module
  std::vector<std::filesystem::path> modulesNotCompiled;    // .ccs files in ccscript's subfolders
  std::vector<std::filesystem::path> foldersEnteredBefore;  // relative to PROJECT
  std::filesystem::path dictionaryModule;                   // in OUT
};

using PackOutcome =
    std::variant<PackDone, PackOutRefused, ProjectWalkRefusal, DictionaryModuleNameTaken,
                 TextFileUnreadable, CcsModulesRefused, PackWriteFailed, PackStopped>;

// Makes OUT a copy of the CoilSnake project PROJECT in which every module
// CoilSnake compiles is compressed with `dictionary`, and one module more,
// kDictionaryModuleName, writes that dictionary into the ROM at every compile.
// Every other file is copied byte for byte, a file reached through a link as
// the file it leads to. OUT must be absent or an empty folder, apart from
// PROJECT; every module is read and compressed before anything is written.
// The copy is made beside OUT under a free name and renamed into place at
// the end, so that on any failure, and when `stop` says so (asked before
// each file), OUT is as it was. No ROM image is written. A module that names
// its dictionary is read as the text it stands for, through `base`, and
// refused when it names another.
PackOutcome PackProject(const PackRequest& request, const PackDictionary& dictionary,
                        const gametext::StopAsked& stop = {},
                        const PackFileWrites& writes = PackFileWritesOnDisk(),
                        const FolderLister& listFolder = ListFolderOnDisk,
                        const compressor::EncoderFactory& makeEncoder = compressor::MakeEncoder);

}  // namespace scriptjobs
