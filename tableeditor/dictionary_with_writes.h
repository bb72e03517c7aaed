// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "gametext/dictionary_bytes.h"
#include "tableeditor/entry_write_plan.h"

namespace tableeditor {

// `dictionary` as the image would hold it once `writes` were in it, made in
// memory so that a dictionary can be carried elsewhere (a module that installs
// it) while the image stays as it is. The writes are those PlanBatch makes
// against this same dictionary; nothing when one of them does not fit the
// entry it names, which only a plan made against another dictionary gives.
std::optional<gametext::DictionaryBytes> DictionaryWithWrites(
    gametext::DictionaryBytes dictionary, const std::vector<EntryWrite>& writes);

}  // namespace tableeditor
