// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace testsupport {

// Small CCScript modules written from the language's rules, for the tests of
// the module reader and rewriter and as fuzzing seeds.

// A shop: a command body, text with an expression and a raw group, menu text
// between raw bytes 19 02 and 02, and a ROM write.
inline constexpr std::string_view kCcsShop =
    "// the shop\n"
    "command e(label) \"{long label}\"\n"
    "l_0xc5223c:\n"
    "    \"@Welcome, {name(1)}!  Is there anything you'd like?\" linebreak\n"
    "    \"  I'll give you $[1C 0A 00 00 00 00] for it.\" next\n"
    "    \"[19 02]Buy[02][19 02]Sell[02][1C 07 02]\" eob\n"
    "ROM[0xc5223c] = goto(shop.l_0xc5223c)\n";

// An inn: every kind of string that is not text, a menu expression, menu
// text across strings ended by a raw 02 and by `eob`, the characters that
// CCScript writes differently, escapes, pauses and a byte outside ASCII.
inline constexpr std::string_view kCcsInn =
    "import \"common.ccs\"\n"
    "/* The inn at the edge of town.\n"
    "   \"Quotes\" in a comment are no string. */\n"
    "command sign(who) {\n"
    "    \"@{name(who)} signed the book.\" next\n"
    "}\n"
    "setcount(\"guests\", 0)\n"
    "inn_desk:\n"
    "    \"@Good evening, traveler. Would you like to stay the night?\" next\n"
    "    menu {\n"
    "        \"Yes\": goto(inn_stay)\n"
    "        \"No\": \"@Maybe another time, then.\" end\n"
    "    }\n"
    "inn_stay:\n"
    "    \"@That will be $[1C 0A 00 00 00 00]. *Yawn*... Sleep well!|\" pause(15)\n"
    "    \"@Room #3 is yours & the key is here/\" linebreak\n"
    "    \"@She said \\\"Welcome\\\" and smiled.\\\\\" eob\n"
    "    \"[19 02]Rest in the room\" next \"Leave the inn[02]@Which do you choose?\" end\n"
    "    \"[1902]Look at the map\" eob \"@The map shows the town.\"\n"
    "    count(\"guests\")\n"
    "ROMTBL[0xd57b68, 8, 0] = byte[1] \"Inn key\"\n"
    "ROM[0xc5e000] = \"Town map of the town\" \"@And that is the town.\"\n"
    "// \"Caf\xC3\xA9\" is written with bytes the game has no character for.\n"
    "\"@The Caf\xC3\xA9 is closed for the night.\"\n";

// Windows line ends behind a byte-order mark.
inline constexpr std::string_view kCcsWindowsLines =
    "\xEF\xBB\xBF// a note\r\n"
    "hello:\r\n"
    "    \"@Hello there, how are you today?\" next\r\n"
    "    \"@It is a fine day for a walk in the park.\" end\r\n";

inline constexpr std::array<std::string_view, 3> kCcsFixtures = {kCcsShop, kCcsInn,
                                                                 kCcsWindowsLines};

}  // namespace testsupport
