// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/line_refusal.h"

#include <gtest/gtest.h>

#include <string>

#include "compressor/encoding/round_trip_check.h"

namespace {

using compressor::CodeGroupFault;
using compressor::CodeGroupFaultKind;

// Holds the words shown for a refused line against the outcome behind them: each case builds one
// LineOutcome and compares the whole message, so a change of wording or position fails here.
TEST(LineRefusal, PutsEachRefusalIntoItsWords) {
  struct Case {
    compressor::LineOutcome refused;
    std::string message;
  };
  // The last case takes its expected text from RoundTripMessage, so it checks that the sentence is
  // passed on unchanged, not how it reads.
  const Case cases[] = {
      {CodeGroupFault{CodeGroupFaultKind::kNotAGroup, 14},
       "Character \"[\" at position 14 opens no code group: a group is two-digit hexadecimal "
       "bytes separated by single blanks, such as [1C 02 01]."},
      {CodeGroupFault{CodeGroupFaultKind::kUnclosed, 3},
       "The code group at position 3 does not close before the line ends."},
      {gametext::UnencodableCharacter{U'&', 6}, "Character \"&\" at position 6 has no game code."},
      {compressor::RoundTripMismatch{4}, compressor::RoundTripMessage(4)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scriptjobs::LineRefusalMessage(c.refused), c.message);
  }
}

}  // namespace
