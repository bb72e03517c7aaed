// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/tarvex_cli.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "commandline/common_requests.h"
#include "compressor/cli/buffered_output.h"
#include "compressor/cli/ccs_modules_command.h"
#include "compressor/cli/check_command.h"
#include "compressor/cli/dictionary_of_rom.h"
#include "compressor/cli/dictionary_of_table.h"
#include "compressor/cli/pack_command.h"
#include "compressor/cli/streamed_compression.h"
#include "compressor/cli/tarvex_arguments.h"
#include "compressor/cli/usage_command.h"
#include "compressor/decoding/decompress_codes.h"
#include "compressor/decoding/decompress_groups.h"
#include "compressor/dictionary/dictionary.h"
#include "compressor/dictionary/dictionary_table_text.h"
#include "gametext/file_error.h"
#include "housewords/dictionary_listing.h"
#include "housewords/file_words.h"
#include "housewords/json_string.h"
#include "scriptjobs/ccs_dictionary_in_use.h"
#include "scriptjobs/ccs_module_jobs.h"
#include "scriptjobs/module_dictionaries.h"
#include "scriptjobs/script_input.h"
#include "scriptjobs/table_header.h"
#include "systemtext/utf8_path.h"

namespace tarvexcli {
namespace {

// Carries out a parsed command line and gives its exit status. RunTarvexCli answers help, version
// and usage errors first, then hands the request to the function of its command. Most commands get
// their dictionary from ChooseDictionary, which keeps a loaded one in an optional owned by the
// caller, so that optional must live as long as the pointer is used. compress and decompress work
// either on text, one output line for each input line even when a line is refused, or with --ccs
// on whole modules. Messages go through the Reporter, apart from the printed results, and a
// refusal ends in kExitRefused.
constexpr std::string_view kHelp =
    "Usage: tarvex-cli compress [OPTION]... [TEXT]\n"
    "  or:  tarvex-cli decompress [OPTION]... [CODES]\n"
    "  or:  tarvex-cli dictionary [OPTION]...\n"
    "  or:  tarvex-cli usage [OPTION]... [FILE]...\n"
    "  or:  tarvex-cli fit --rom FILE [OPTION]... [FILE]...\n"
    "  or:  tarvex-cli table [--rom FILE [--force] | --table FILE]\n"
    "  or:  tarvex-cli compress|decompress --ccs [OPTION]... PATH...\n"
    "  or:  tarvex-cli usage|fit --ccs [OPTION]... PATH...\n"
    "  or:  tarvex-cli check --ccs --rom FILE [--force] PATH...\n"
    "  or:  tarvex-cli pack --rom FILE [--force] [--proposal FILE | --fit] [--greedy]\n"
    "                       PROJECT OUT\n"
    "Compress English text into the code notation of EarthBound's text, read codes\n"
    "back into text, list the dictionary, count what each dictionary entry earns\n"
    "on a script, fit a ROM image's dictionary to a script, or write the dictionary\n"
    "as a table file (.tbl), with the built-in dictionary, the one of a ROM image\n"
    "or the one of a table file.\n"
    "\n"
    "Commands:\n"
    "  compress     Compresses TEXT, or else each line of standard input on its own,\n"
    "               and prints the code text, one line for each text.\n"
    "  decompress   Reads the codes in CODES, or else in each line of standard input,\n"
    "               written as compress writes them (upper or lower case), and\n"
    "               prints the text, one line for each line of codes.\n"
    "  dictionary   Prints the active dictionary: each entry's code, a tab and its\n"
    "               text as a JSON string.\n"
    "  usage        Encodes every line of the script in the FILEs (or standard input;\n"
    "               - is standard input) and prints one line for each entry from\n"
    "               [15 01] to [17 FF]: its code, the times the encoding used it, the\n"
    "               bytes it saved (uses x (length - 2)) and its text as a JSON\n"
    "               string, separated by tabs; then the lines, characters and bytes\n"
    "               of the script and the number of entries never used. Refused\n"
    "               lines are named as FILE:LINE on standard error and left out.\n"
    "  fit          Chooses new texts for the free entries of the ROM image's\n"
    "               dictionary that make the script in the FILEs (or standard input)\n"
    "               smallest, and prints the entries it would change as vesplin-cli\n"
    "               list prints them, ready for vesplin-cli apply. Each text fills\n"
    "               its entry's bytes (padded with blanks). Entry 0, entries of fewer\n"
    "               than 3 or more than 16 bytes, entries holding a byte without a\n"
    "               character and those given with --keep stay as they are. Progress\n"
    "               and the sizes before and after go to standard error. Every text\n"
    "               that uses the dictionary must then be compressed again.\n"
    "  table        Prints the active dictionary as a table file, the form hex\n"
    "               editors, script dumpers and inserters read: a comment line, the\n"
    "               line of each of the game's 84 characters (13=/ ... AA=z), then\n"
    "               the entries 1501 to 17FF as 15XX=text; an entry that can never be\n"
    "               matched is a comment (# 1564: empty).\n"
    "  check        With --ccs: says whether the ROM image holds the dictionary that\n"
    "               the modules name in their first line (exit 0), or names the\n"
    "               modules whose dictionary it does not hold (exit 1); for a build\n"
    "               script, after the project's compile.\n"
    "  pack         Makes OUT (a new or empty folder, apart from PROJECT) a copy of\n"
    "               the CoilSnake project PROJECT that CoilSnake compiles as it is:\n"
    "               the modules it compiles (the .ccs files at the top of ccscript)\n"
    "               compressed as compress --ccs does, in the fewest bytes unless\n"
    "               --greedy, every other file copied byte for byte, and one module\n"
    "               more, ccscript/dictionary.ccs, that writes the ROM image's\n"
    "               dictionary into the ROM at every compile. It fits every base ROM\n"
    "               whose entries have the lengths the image's have. The image is only\n"
    "               read; OUT is made beside and put in place at the end, and stays as\n"
    "               it was on any failure. With --proposal FILE, the dictionary is the\n"
    "               image's with the list or table file put into it in memory, read\n"
    "               and refused as vesplin-cli apply reads it; with --fit, the image's\n"
    "               fitted to the project's modules first, as fit --ccs fits it (with\n"
    "               --keep, --greedy, --threads and --thorough as there). A code a module\n"
    "               writes itself that names an entry so changed is refused.\n"
    "\n"
    "Options:\n"
    "  --rom FILE   Uses the dictionary of this ROM image (SMC form or headerless)\n"
    "               instead of the built-in one, after checking its test byte and\n"
    "               title.\n"
    "  --force      Loads a ROM image whose title is not \"EARTH BOUND\" all the same.\n"
    "  --table FILE Uses the dictionary of this table file (HEX=text lines, UTF-8)\n"
    "               instead, for compress, decompress, usage, dictionary and table.\n"
    "               Its lines 1501 to 17FF give the entries; a line of one of the\n"
    "               game's characters must carry it (or nothing); every other line is\n"
    "               passed over, and their number said. An entry it does not give is\n"
    "               never used, and decompress refuses its code. Not with --rom.\n"
    "  --as-table   With fit: prints the whole dictionary with the proposal as a\n"
    "               table file instead of the entries that change.\n"
    "  --keep CODES With fit and pack --fit: leaves these entries as they are; CODES\n"
    "               is a list like [15 01],[16 20], or @FILE with one code a line.\n"
    "               A code is one from [15 01] to [17 FF], with or without its\n"
    "               brackets (15 01), hexadecimal digits in either case, as\n"
    "               vesplin-cli set reads it.\n"
    "  --greedy     With fit: fits for the greedy encoding of the Tarvex window\n"
    "               instead of the fewest bytes. With pack: compresses with it.\n"
    "  --threads N  With fit: shares the work between N threads (1 to 256; 1 for\n"
    "               one) instead of as many as the machine has cores. The proposal\n"
    "               is the same, byte for byte, whatever N is.\n"
    "  --thorough   With fit: searches longer from the fit's proposal under the same\n"
    "               rules and gives the smaller of the two (often by a percent or\n"
    "               so). It takes some 10 to 100 times the fit's time; it stops by\n"
    "               itself, and gives the same proposal every time.\n"
    "  --shortest   With compress and usage: writes each text in the fewest bytes the\n"
    "               dictionary allows, instead of taking the longest phrase at each\n"
    "               position as the Tarvex window does.\n"
    "  --codes      With compress, usage and fit: a group of two-digit hexadecimal\n"
    "               bytes separated by single blanks ([03], [1C 02 01]) is a control\n"
    "               code: it is copied as written (upper-cased), no phrase spans it,\n"
    "               and it counts as its bytes, both in the size and in what the text\n"
    "               stood for; a group naming an entry counts as a use of it, and fit\n"
    "               keeps that entry. With decompress: groups that are no character\n"
    "               or entry come back as they stand.\n"
    "  --ccs        With compress, decompress, usage and fit: the PATHs are CCScript\n"
    "               modules: a .ccs file, a folder (every .ccs file under it, in name\n"
    "               order) or a CoilSnake project folder (the .ccs files of its\n"
    "               ccscript folder). Only the text inside their strings is counted,\n"
    "               fitted, compressed or given back; every other byte stays as it\n"
    "               was, and menu text, command bodies and ROM writes are left as\n"
    "               written. --codes is implied. The summaries count modules and\n"
    "               text strings; code bytes are the bytes strings compile to that\n"
    "               are not text (raw groups, pauses, escapes, other characters);\n"
    "               an expression such as {name(1)} counts as no byte. compress\n"
    "               writes each code as a raw group ([15 0A]) in the same string;\n"
    "               decompress writes the codes back as text. compress begins each\n"
    "               module with a line naming its dictionary, which decompress takes\n"
    "               away; a module naming another dictionary than the one in use is\n"
    "               refused. One module goes to standard output; several need --out\n"
    "               or --in-place. A module that is refused is named FILE:LINE and\n"
    "               nothing is written.\n"
    "  --out DIR    With --ccs: writes the modules under DIR, each at its path\n"
    "               relative to the folder it was found in (a file given alone:\n"
    "               its name); never over a module read.\n"
    "  --in-place   With --ccs: replaces the modules; every new module is written\n"
    "               and read back beside its module before the first is replaced.\n"
    "  --json       Prints JSON: one object per text for compress and decompress\n"
    "               (with --shortest also \"greedy_bytes\", the size of the usual\n"
    "               encoding), one array for dictionary, one object for usage.\n"
    "  --help       Shows this text.\n"
    "  --version    Shows the version.\n"
    "\n"
    "A UTF-8 byte-order mark at the start of a script, a list of codes or a table\n"
    "file, from a file or standard input, is dropped.\n"
    "\n"
    "Examples:\n"
    "  tarvex-cli compress \"er in the \"              prints [15 E0][17 68][15 68]\n"
    "  tarvex-cli compress --shortest \"er in the \"   prints [95][A2][15 01]\n"
    "  tarvex-cli decompress \"[95][a2][15 01]\"       prints er in the\n"
    "  tarvex-cli compress --codes \"Hi[03]\"          prints [78][99][03]\n"
    "  tarvex-cli usage --rom game.smc script.txt    what each entry earns there\n"
    "  tarvex-cli fit --rom game.smc script.txt > fit.txt\n"
    "  vesplin-cli apply game.smc fit.txt            writes the fitted entries\n"
    "  tarvex-cli table --rom game.smc > game.tbl    for a hex editor or a dumper\n"
    "  tarvex-cli compress --table game.tbl < script.txt\n"
    "  tarvex-cli fit --as-table --rom game.smc script.txt > fit.tbl\n"
    "  tarvex-cli compress --ccs --rom game.smc --out packed MyProject\n"
    "  tarvex-cli usage --ccs MyProject/ccscript/shop.ccs\n"
    "  tarvex-cli pack --rom base.smc MyProject build/MyProject\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  a refused text, code, line, ROM image or table file, a file that could not\n"
    "     be read, a failed temporary file, or output that could not be written\n"
    "  2  a usage error\n";

// The dictionary a command asked for: the built-in one, or its ROM image's
// or table file's, kept in `loaded`, and how modules name it in `inUse`.
// Nothing when the ROM or the table was refused.
const compressor::Dictionary* ChooseDictionary(const DictionarySource& source,
                                               std::optional<compressor::Dictionary>& loaded,
                                               const commandline::Reporter& reporter,
                                               scriptjobs::CcsDictionaryInUse& inUse) {
  using Kind = compressor::CcsDictionaryName::Kind;
  // The table is tested first, then the ROM; the parser never lets both through. On nullptr the
  // callers return kExitRefused and add no message of their own.
  if (source.table) {
    const auto dictionary = DictionaryOfTable(*source.table, reporter);
    if (!dictionary) {
      return nullptr;
    }
    // The new dictionary is built inside the caller's `loaded`, so both the pointer in `inUse` and
    // the one returned stay good until `loaded` is destroyed or filled again. A table file has a
    // kind but no fingerprint as its name, and its path is kept beside it for messages.
    inUse = {&loaded.emplace(dictionary->table, dictionary->unknown),
             {Kind::kTableFile, {}},
             systemtext::Utf8FromPath(*source.table)};
    return inUse.dictionary;
  }
  if (!source.rom) {
    // Nothing is loaded here: `loaded` stays empty and the pointer goes straight to the built-in
    // dictionary.
    inUse = {&compressor::Dictionary::BuiltIn(), {Kind::kBuiltIn, {}}, {}};
    return inUse.dictionary;
  }
  const auto dictionary = DictionaryOfRom(*source.rom, source.force, reporter);
  if (!dictionary) {
    return nullptr;
  }
  // A ROM's dictionary is named after its contents through NameOf, not after its file, so the path
  // member stays empty.
  inUse = {&loaded.emplace(dictionary->table), scriptjobs::NameOf(*dictionary), {}};
  return inUse.dictionary;
}

// For commands that have no use for the name of the dictionary. `unused` ends with this call, but
// the returned pointer leads into `loaded` or to the built-in dictionary and not into `unused`.
const compressor::Dictionary* ChooseDictionary(const DictionarySource& source,
                                               std::optional<compressor::Dictionary>& loaded,
                                               const commandline::Reporter& reporter) {
  scriptjobs::CcsDictionaryInUse unused;
  return ChooseDictionary(source, loaded, reporter, unused);
}

// What `compress --ccs` says once the modules are written: how many, where,
// and what their text takes now.
std::string CompressedModulesWords(std::size_t modules,
                                   const std::optional<std::filesystem::path>& folder,
                                   std::size_t before, std::size_t after) {
  // Without a folder the words are " in place", so this sentence does not suit modules sent to
  // standard output.
  std::string words = "Compressed " + std::to_string(modules) +
                      (modules == 1 ? " module" : " modules") +
                      (folder ? " into " + housewords::FileNameWords(*folder) : " in place") +
                      ": their text takes " + std::to_string(after) + " bytes, " +
                      std::to_string(before) + " before";
  // A project without any text has 0 bytes before; the percentage would then divide by zero and is
  // left out.
  if (before > 0) {
    // Tenths of a percent in whole numbers, where adding half of `before` rounds to the nearest.
    // From 400 bytes to 250, it is (150 * 1000 + 200) / 400 = 375, printed as 37.5.
    const std::uint64_t tenths =
        (static_cast<std::uint64_t>(before - after) * 1000 + before / 2) / before;
    // When the text has grown, the unsigned subtraction above wraps round and `tenths` means
    // nothing, so it is used only if `after` is no larger than `before`. Equal sizes give "0.0 %
    // less".
    if (after <= before) {
      words += " (" + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " % less)";
    }
  }
  return words + ".";
}

// Chooses the dictionary before it reads any input, so a refused ROM or table ends the command
// with nothing printed. After that, modules are rewritten as a whole, while plain text is streamed
// piece by piece through StreamedCompression.
int RunCompress(const CompressCommand& command, std::istream& in, std::ostream& out,
                const commandline::Reporter& reporter,
                const compressor::EncoderFactory& makeEncoder) {
  std::optional<compressor::Dictionary> loaded;
  scriptjobs::CcsDictionaryInUse inUse;
  const compressor::Dictionary* dictionary =
      ChooseDictionary(command.source, loaded, reporter, inUse);
  if (dictionary == nullptr) {
    return kExitRefused;
  }
  if (command.ccs) {
    // The same for every module of the run: which encoding was asked for and which dictionary is
    // in use. CompressCcsModuleNamingDictionary gets it for the line that names the dictionary in
    // the module.
    const compressor::CcsDictionaryLine line{
        command.shortest ? compressor::EncoderKind::kShortest : compressor::EncoderKind::kGreedy,
        inUse.name};
    // Both sums are shared by reference between the two callbacks below: the first adds to them
    // for each module, the second reads them for the closing sentence. They have to be declared
    // outside the call for that.
    std::size_t before = 0;
    std::size_t after = 0;
    return RunCcsRewrite(
        *command.ccs,
        [&](const scriptjobs::LoadedCcsModule& module) -> scriptjobs::CcsModuleRewrite {
          auto compressed =
              scriptjobs::CompressCcsModuleNamingDictionary(module, *dictionary, line, makeEncoder);
          // A refused module returns here, before the sums are touched, so they hold only modules
          // that were compressed. The moves are fine because `compressed` is local to this call
          // and not used again.
          if (auto* refusal = std::get_if<scriptjobs::CcsModuleRefusal>(&compressed)) {
            return std::move(*refusal);
          }
          auto& done = std::get<scriptjobs::CompressedCcsModuleText>(compressed);
          before += done.textBytesBefore;
          after += done.textBytesAfter;
          return std::move(done.bytes);
        },
        CcsOutFolder::kOutsideTheModules, out, reporter, inUse,
        [&](std::size_t modules, const std::optional<std::filesystem::path>& folder) {
          reporter.Say(CompressedModulesWords(modules, folder, before, after));
        });
  }
  BufferedOutput output(out);
  // Keeps using `*dictionary` until it is destroyed. `loaded` is declared earlier in the function
  // and is therefore destroyed later, which keeps a loaded dictionary alive long enough.
  StreamedCompression compression(*dictionary, command.shortest, command.json, command.codes,
                                  makeEncoder);
  try {
    // A text from the command line is fed in one piece and finished once; the nullptr says that
    // there is no file or line to name in a message.
    if (command.text) {
      compression.Feed(*command.text);
      return compression.Finish(nullptr, output, reporter) ? kExitSuccess : kExitRefused;
    }
    bool allCompressed = true;
    // The empty list of files makes the script come from `in`. A line may arrive in several
    // pieces: each goes to Feed, and Finish is called once at the line's end with its place.
    scriptjobs::ReadScript(
        {}, in, [&](std::string_view piece) { compression.Feed(piece); },
        [&](const scriptjobs::ScriptPlace& place) {
          // Finish has to stand on the left of &&. The other way round, the first refused line
          // would make `allCompressed` false and the short circuit would skip Finish for every
          // later line, so that nothing would be printed for them and their texts would run
          // together.
          allCompressed = compression.Finish(&place, output, reporter) && allCompressed;
        });
    return allCompressed ? kExitSuccess : kExitRefused;
  } catch (const gametext::FileError& error) {
    // Only the temporary files fail here; the lines before the one that
    // needed them are whole and stay printed, that one is not printed.
    output.DropUnfinishedLine();
    reporter.TemporaryFileFailed(error);
    return kExitRefused;
  }
}

// Reads one line of codes back and prints its line; false when refused.
// `tableName` names the table file the dictionary was read from, if any.
bool DecompressOne(std::string_view codes, const compressor::CodeReader& reader,
                   std::string_view tableName, bool json, bool passGroups, BufferedOutput& out,
                   const commandline::Reporter& reporter, const scriptjobs::ScriptPlace* where) {
  // Collects the whole result first. On a refusal, whatever has been put in it by then is not
  // printed, so a line of output is either the complete text or no text.
  std::string text;
  // Both readers give back an optional refusal, so entering the branch means failure.
  // ReadPassingGroups is the one for --codes, where groups that name no character or entry come
  // back as they stand.
  if (const auto refusal = passGroups ? compressor::ReadPassingGroups(reader, codes, text)
                                      : reader.ReadInto(codes, text)) {
    const std::string message = compressor::DecompressionMessage(*refusal, tableName);
    reporter.Say(scriptjobs::PrefixOf(where) + message);
    if (json) {
      out << "{\"codes\": " << housewords::JsonString(codes)
          << ", \"error\": " << housewords::JsonString(message) << "}\n";
    } else {
      out << "\n";
    }
    return false;
  }
  if (json) {
    out << "{\"codes\": " << housewords::JsonString(codes)
        << ", \"text\": " << housewords::JsonString(text) << "}\n";
  } else {
    out << text << "\n";
  }
  return true;
}

// Whether every code reads as the same text through both: entry 0 is no
// code, and a table file never gives it.
bool SameEntriesForCodes(const gametext::CompressionTable& one,
                         const gametext::CompressionTable& other) {
  for (std::size_t index = 1; index < gametext::kCompressionTableSize; ++index) {
    // Equal texts are not enough: the marks for a byte without a character must agree as well. A
    // difference in entry 0 alone leaves the result true, as the loop starts at 1.
    if (one[index] != other[index] ||
        one.holdsUnreadableByte[index] != other.holdsUnreadableByte[index]) {
      return false;
    }
  }
  return true;
}

// decompress --ccs: with a dictionary module among the modules, the
// dictionary comes from it, and it is left out of what is written.
int RunDecompressModules(const DecompressCommand& command, std::ostream& out,
                         const commandline::Reporter& reporter) {
  // The given dictionary is loaded even though a dictionary module may replace it below: a ROM or
  // table that is refused must end the command, and its name and entries are needed to compare it
  // with what the modules install.
  std::optional<compressor::Dictionary> loaded;
  scriptjobs::CcsDictionaryInUse inUse;
  const compressor::Dictionary* dictionary =
      ChooseDictionary(command.source, loaded, reporter, inUse);
  if (dictionary == nullptr) {
    return kExitRefused;
  }
  // Holds either the module files or an exit status, which is passed on as it is.
  auto found = FindModulesOrSay(command.ccs->paths, reporter);
  if (const int* status = std::get_if<int>(&found)) {
    return *status;
  }
  // A reference into `found`, not a copy; the list is replaced below when dictionary modules are
  // taken out of it.
  auto& files = std::get<std::vector<scriptjobs::CcsModuleFile>>(found);
  // Reads the modules for the dictionaries they install before anything is rewritten, because one
  // such module decides how all the others are read. A file that cannot be read or is refused ends
  // the command here.
  auto read = scriptjobs::ReadModuleDictionaries(files);
  if (auto* unreadable = std::get_if<scriptjobs::TextFileUnreadable>(&read)) {
    return SayModulesUnread(std::move(*unreadable), reporter);
  }
  if (auto* refused = std::get_if<scriptjobs::CcsModulesRefused>(&read)) {
    return SayModulesUnread(std::move(*refused), reporter);
  }
  // Refers into `read`, which must therefore stay whole until the end of the function, where these
  // modules are named once more. The moves out of `read` above are only on paths that return at
  // once.
  const auto& dictionaryModules = std::get<scriptjobs::ModuleDictionaries>(read).dictionaryModules;
  if (!dictionaryModules.empty()) {
    // The first dictionary module sets the measure for the rest. Several are accepted as long as
    // they install the same bytes.
    const compressor::FingerprintedBytes& installed = dictionaryModules.front().second;
    const compressor::CcsDictionaryName name =
        compressor::CcsDictionaryName::Of(installed.fingerprint);
    // The first module is compared with itself too, which does no harm. With fingerprints A, A, B
    // the loop stops at the third and the message names the first and the third module.
    for (const auto& [file, other] : dictionaryModules) {
      if (other.fingerprint != installed.fingerprint) {
        reporter.Say(housewords::FileNameWords(dictionaryModules.front().first.path) +
                     " installs " + compressor::CcsDictionaryNameWords(name) + ", but " +
                     housewords::FileNameWords(file.path) + " installs " +
                     compressor::CcsDictionaryNameWords(
                         compressor::CcsDictionaryName::Of(other.fingerprint)) +
                     ": the modules cannot be read through both. Nothing is written.");
        return kExitRefused;
      }
    }
    const compressor::RomDictionary ofModule = compressor::RomDictionaryOfBytes(installed.bytes);
    // A table file's name carries no fingerprint and could never equal the module's, so its
    // entries are compared one by one. A ROM's dictionary is compared by name. This must happen
    // before `loaded` is filled again below, as `dictionary` may point into it.
    const bool sameAsGiven = command.source.table
                                 ? SameEntriesForCodes(dictionary->Table(), ofModule.table)
                                 : inUse.name == name;
    // The comparison counts only when the user named a dictionary. With neither --rom nor --table,
    // the module's dictionary takes the place of the built-in one without a message, however much
    // they differ.
    if ((command.source.rom || command.source.table) && !sameAsGiven) {
      reporter.Say(housewords::FileNameWords(dictionaryModules.front().first.path) + " installs " +
                   compressor::CcsDictionaryNameWords(name) + ", but the dictionary given is " +
                   compressor::CcsDictionaryNameWords(inUse.name) +
                   "; the modules were compressed with the one it installs. Leave out --rom and "
                   "--table to read them through it. Nothing is written.");
      return kExitRefused;
    }
    // Filling `loaded` again destroys the dictionary it held for --rom or --table, so the old
    // `dictionary` and `inUse.dictionary` would point to a dead object. Both are set anew right
    // after, and nothing may use them in between.
    loaded.emplace(ofModule.table);
    dictionary = &*loaded;
    // The table's path is left empty even if a matching --table was given: from here on the
    // dictionary is the module's, and messages should not name the table file.
    inUse = {dictionary, name, {}};
    // Copies the remaining modules in the order they had. Every dictionary module is dropped, not
    // just the first, so two modules with the same dictionary both stay out of the output.
    std::vector<scriptjobs::CcsModuleFile> rest;
    for (const scriptjobs::CcsModuleFile& file : files) {
      const bool isDictionaryModule =
          std::any_of(dictionaryModules.begin(), dictionaryModules.end(),
                      [&file](const auto& module) { return module.first == file; });
      if (!isDictionaryModule) {
        rest.push_back(file);
      }
    }
    files = std::move(rest);
    // With nothing left to decompress the command is refused, rather than ending in success
    // without having written a module.
    if (files.empty()) {
      reporter.Say(
          "The only modules given are dictionary modules, which decompress leaves as "
          "they are.");
      return kExitRefused;
    }
  }
  // Works on the list as filtered above, not on the paths of the command, since finding the
  // modules again would bring the dictionary modules back. The callback reads `dictionary` and
  // `inUse` by reference and so sees the replaced ones.
  const int status = RunCcsRewriteOf(
      files, *command.ccs,
      [&](const scriptjobs::LoadedCcsModule& module) {
        return scriptjobs::DecompressOneCcsModule(module, *dictionary, inUse.tableName);
      },
      CcsOutFolder::kAnywhere, out, reporter, inUse);
  // Said only after a successful run, so that a refused one does not speak of modules left out of
  // an output that was not made. Without dictionary modules the loop does nothing.
  if (status == kExitSuccess) {
    for (const auto& module : dictionaryModules) {
      reporter.Say("Left out " + housewords::FileNameWords(module.first.path) +
                   ", the dictionary module: compiled with the decompressed modules, it would "
                   "install a dictionary their text no longer needs.");
    }
  }
  return status;
}

// The text form of decompress: one code text from the command line, or each line of `in`. It
// chooses its dictionary only after the modules have branched off, because RunDecompressModules
// loads its own and may replace it.
int RunDecompress(const DecompressCommand& command, std::istream& in, std::ostream& out,
                  const commandline::Reporter& reporter) {
  if (command.ccs) {
    return RunDecompressModules(command, out, reporter);
  }
  std::optional<compressor::Dictionary> loaded;
  scriptjobs::CcsDictionaryInUse inUse;
  const compressor::Dictionary* dictionary =
      ChooseDictionary(command.source, loaded, reporter, inUse);
  if (dictionary == nullptr) {
    return kExitRefused;
  }
  // Empty unless the dictionary came from --table; DecompressOne passes it on for the wording of a
  // refusal.
  const std::string tableName =
      command.source.table ? systemtext::Utf8FromPath(*command.source.table) : std::string();
  BufferedOutput output(out);
  // Built once and used for all lines. It reads through `*dictionary`, so it must not outlive
  // `loaded`, which the order of the declarations ensures.
  const compressor::CodeReader reader(*dictionary);
  if (command.codes) {
    return DecompressOne(*command.codes, reader, tableName, command.json, command.passGroups,
                         output, reporter, nullptr)
               ? kExitSuccess
               : kExitRefused;
  }
  // Unlike compress, this gathers a whole line in `line` before reading it, so the memory it takes
  // grows with the longest line.
  bool allRead = true;
  std::string line;
  scriptjobs::ReadScript(
      {}, in, [&](std::string_view piece) { line.append(piece); },
      [&](const scriptjobs::ScriptPlace& place) {
        // DecompressOne comes before `allRead` so that it runs for every line; after a refused
        // line the following ones are still read and printed, and only the exit status remembers
        // the refusal.
        allRead = DecompressOne(line, reader, tableName, command.json, command.passGroups, output,
                                reporter, &place) &&
                  allRead;
        // Without this the next line's pieces would be appended to the codes of the one just
        // printed.
        line.clear();
      });
  return allRead ? kExitSuccess : kExitRefused;
}

// Gathers the entries first and prints them in one call, as a list or, with --json, as an array.
int RunDictionary(const DictionaryCommand& command, std::ostream& out,
                  const commandline::Reporter& reporter) {
  std::optional<compressor::Dictionary> loaded;
  const compressor::Dictionary* dictionary = ChooseDictionary(command.source, loaded, reporter);
  if (dictionary == nullptr) {
    return kExitRefused;
  }
  std::vector<housewords::ListedEntry> entries;
  const gametext::CompressionTable& table = dictionary->Table();
  // The dictionary itself says where its listing begins; the end is the size of the table.
  for (std::size_t index = dictionary->FirstListedEntry(); index < table.size(); ++index) {
    // A table file's listing holds the entries it gives, and no others.
    if (!dictionary->Unknown()[index]) {
      // The entry keeps its own index along with its text, so skipping an unknown one does not
      // shift the codes of those after it.
      entries.push_back({index, table[index]});
    }
  }
  housewords::PrintEntries(out, entries, command.json);
  return kExitSuccess;
}

// Prints the active dictionary as a table file. The header is made from the source's path before
// anything is loaded, but it is written only together with the table, so a refused source leaves
// the output empty.
int RunTable(const TableCommand& command, std::ostream& out,
             const commandline::Reporter& reporter) {
  // The ROM's path if there is one, or else the table's; for the built-in dictionary both are
  // unset and an empty optional is passed.
  const std::string header =
      scriptjobs::TableHeader(command.source.rom ? command.source.rom : command.source.table);
  // A ROM does not go through ChooseDictionary, because that keeps only a Dictionary, and the
  // table text also wants `firstUnreadableBytes` from what DictionaryOfRom returns.
  if (command.source.rom) {
    const auto dictionary = DictionaryOfRom(*command.source.rom, command.source.force, reporter);
    if (!dictionary) {
      return kExitRefused;
    }
    out << compressor::DictionaryTableText(header, dictionary->table, {},
                                           dictionary->firstUnreadableBytes);
    return kExitSuccess;
  }
  // What is left is a table file or the built-in dictionary. Here the entries marked unknown are
  // passed on, and the list of unreadable bytes is empty: the reverse of the ROM's case above.
  std::optional<compressor::Dictionary> loaded;
  const compressor::Dictionary* dictionary = ChooseDictionary(command.source, loaded, reporter);
  if (dictionary == nullptr) {
    return kExitRefused;
  }
  out << compressor::DictionaryTableText(header, dictionary->Table(), dictionary->Unknown(), {});
  return kExitSuccess;
}

}  // namespace

// The streams and the encoder factory all come in as parameters, so a caller can run a whole
// command on streams of its own choosing. The return value is the exit status of the process's
// work, and at most one command runs for each call.
int RunTarvexCli(const std::vector<std::string>& words, std::istream& in, std::ostream& out,
                 std::ostream& err, const compressor::EncoderFactory& makeEncoder,
                 bool errIsTerminal) {
  const Arguments arguments = ParseArguments(words);
  // Help, version and usage errors have to be answered here, before the commands are tried, as
  // none of the branches below looks for them.
  if (const auto answered = commandline::AnswerCommonRequests(
          {kProgramName, TARVEX_VERSION_TEXT, kHelp}, arguments, out, err)) {
    return *answered;
  }
  const commandline::Reporter reporter(kProgramName, err);
  // Each get_if gives a pointer into `arguments`, or nullptr for another alternative. `arguments`
  // lives until this function returns, so the commands may hold on to the reference for as long as
  // they run.
  if (const auto* compress = std::get_if<CompressCommand>(&arguments)) {
    return RunCompress(*compress, in, out, reporter, makeEncoder);
  }
  if (const auto* decompress = std::get_if<DecompressCommand>(&arguments)) {
    return RunDecompress(*decompress, in, out, reporter);
  }
  if (const auto* fit = std::get_if<FitCommand>(&arguments)) {
    return RunFit(*fit, in, out, err, reporter, errIsTerminal);
  }
  if (const auto* usage = std::get_if<EntryUsageCommand>(&arguments)) {
    // usage gets its dictionary here and not in its own function. `loaded` and `inUse` belong to
    // this block, and RunEntryUsage borrows both, which works because it returns before the block
    // ends.
    std::optional<compressor::Dictionary> loaded;
    scriptjobs::CcsDictionaryInUse inUse;
    const compressor::Dictionary* dictionary =
        ChooseDictionary(usage->source, loaded, reporter, inUse);
    if (dictionary == nullptr) {
      return kExitRefused;
    }
    return RunEntryUsage(*usage, *dictionary, in, out, reporter, makeEncoder, &inUse);
  }
  if (const auto* table = std::get_if<TableCommand>(&arguments)) {
    return RunTable(*table, out, reporter);
  }
  if (const auto* check = std::get_if<CheckCommand>(&arguments)) {
    return RunCheck(*check, out, reporter);
  }
  if (const auto* pack = std::get_if<PackCommand>(&arguments)) {
    return RunPack(*pack, reporter, makeEncoder, err, errIsTerminal);
  }
  // The one alternative left is DictionaryCommand; std::get throws std::bad_variant_access for any
  // other. A new command type added to Arguments therefore needs its own branch above this line.
  return RunDictionary(std::get<DictionaryCommand>(arguments), out, reporter);
}

}  // namespace tarvexcli
