// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/given_files.h"

#include "gametext/rom_layout.h"
#include "scriptjobs/ccs_module_files.h"

namespace scriptwindow {

// Two passes sort the list. The first looks only for missing names, so one listed last is still
// reported ahead of two images listed before it.
std::variant<OpenedFiles, TwoImagesGiven, ScriptsAndModulesGiven, MissingFileGiven> SortGivenFiles(
    const std::vector<GivenFile>& files) {
  for (const GivenFile& file : files) {
    if (file.missing) {
      return MissingFileGiven{file.path};
    }
  }
  OpenedFiles opened;
  for (const GivenFile& file : files) {
    // Tested before the size, so a folder or a module is never taken for the image, whatever size
    // it carries.
    if (file.folder || scriptjobs::IsModuleName(file.path)) {
      opened.modules.push_back(file.path);
    } else if (!gametext::FormToldBySize(file.size)) {
      opened.scripts.push_back(file.path);
    } else if (opened.image) {
      return TwoImagesGiven{*opened.image, file.path};
    } else {
      opened.image = file.path;
    }
  }
  if (!opened.scripts.empty() && !opened.modules.empty()) {
    return ScriptsAndModulesGiven{opened.scripts.front(), opened.modules.front()};
  }
  // An empty list ends here too, as an OpenedFiles with nothing in it.
  return opened;
}

}  // namespace scriptwindow
