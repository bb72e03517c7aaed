// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "compressor/window/active_dictionary.h"
#include "dialogs/dialogs.h"
#include "gametext/byte_file.h"

namespace compressor {

// "Get Table": asks for a ROM image, checks it, reads its dictionary and
// switches the compressor to it once the user has seen the success message.
// The file is only ever opened for reading. The table is read into a new one
// that replaces the loaded table only when the whole read succeeds; a
// cancel, a refusal or a failure leaves the dictionary and the flag exactly as
// they were. Every file failure is shown to the user with its number and
// description.
void GetTable(dialogs::Dialogs& dialogs, ActiveDictionary& dictionary,
              const gametext::ByteFileOpener& openFile);

}  // namespace compressor
