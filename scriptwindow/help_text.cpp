// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/help_text.h"

namespace scriptwindow {
namespace {

// The Windows folder carries the README beside the programs; the Debian
// package puts it with the package's other documents, compressed.
#ifdef _WIN32
constexpr char kReadmePlace[] = "README.md, in the folder of VesplinScript.exe";
#else
// Closes the last sentence of the help, so it starts in mid-sentence and carries no full stop of
// its own; the function adds that.
constexpr char kReadmePlace[] =
    "/usr/share/doc/tarvex-vesplin/README.md.gz where the package is installed "
    "(zcat or any pager reads it), else README.md at the top of the source";
#endif

}  // namespace

// Builds one fixed text at each call; only the place of the README differs, by the platform the
// program is built for. The numbered steps follow the order the commands need: a fit wants an
// image and a text, Apply wants a proposal with nothing ticked, and step 5 compresses with the
// dictionary read from disk, so it comes after Apply.
std::string VesplinScriptHelpText() {
  // The literals stand side by side and are joined into one. The std::string around them is needed
  // for the + that follows, since two character arrays cannot be added. On Windows the text ends
  // "from the command line: README.md, in the folder of VesplinScript.exe."
  return std::string(
             "Vesplin Script fits the dictionary of a ROM image to a whole script, or to the "
             "CCScript modules of a CoilSnake project, and writes it into the image.\n"
             "\n"
             "The loop, on a copy of your image:\n"
             "1. Open image: the ROM image whose dictionary is to be fitted (SMC form or "
             "headerless).\n"
             "2. Open scripts, or Open CCScript folder: the text the dictionary is to serve. "
             "The table shows what each entry earns on it now.\n"
             "3. Fit: the window proposes new texts for the free entries. Tick Keep beside an "
             "entry to keep it as it is, then Fit again. Search longer goes on from the "
             "proposal shown, keeping the same entries, and often finds a percent or so fewer "
             "bytes, for some ten to a hundred times the fit's time.\n"
             "4. Apply to image: writes the proposal into the image, all or nothing, after a "
             "copy of the image beside it (NAME.bak) when \"Save a copy of the image first\" is "
             "on.\n"
             "5. Save compressed scripts: writes the scripts, or the modules, compressed with "
             "the dictionary the image now holds. Every text compressed with the old "
             "dictionary must be compressed again. With a CoilSnake project open, Save "
             "compressed project makes a copy of it whose modules are compressed and that "
             "installs their dictionary at every compile, with the fit's proposal when one is "
             "shown, as tarvex-cli pack does; compile that copy with CoilSnake.\n"
             "\n"
             "Keys: Ctrl+O opens an image, Ctrl+Shift+O scripts, Ctrl+S saves the compressed "
             "scripts, Ctrl+Shift+S the proposal, Ctrl+Q quits, F1 shows this help. About is in "
             "the Help menu.\n"
             "\n"
             "The README tells every step at length, and how tarvex-cli and vesplin-cli do the "
             "same from the command line: ") +
         kReadmePlace + ".\n";
}

}  // namespace scriptwindow
