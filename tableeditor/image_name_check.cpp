// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/image_name_check.h"

namespace tableeditor {

// An image without an identity passes at once; otherwise the path is looked up afresh on each
// call.
bool StillNamedBy(gametext::ByteFile& image, const std::filesystem::path& openedAs) {
  const auto opened = image.Identity();
  return !opened || gametext::IdentityOfPath(openedAs) == opened;
}

}  // namespace tableeditor
