// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/line_refusal.h"

#include <variant>

#include "compressor/encoding/round_trip_check.h"

namespace scriptjobs {
namespace {

// Puts a refused line outcome into words. LineRefusalMessage picks the wording by the alternative
// the outcome holds and passes group faults to CodeGroupMessage, which puts the position into the
// sentence for the fault's kind.
std::string CodeGroupMessage(const compressor::CodeGroupFault& fault) {
  const std::string where = " at position " + std::to_string(fault.position);
  switch (fault.kind) {
    case compressor::CodeGroupFaultKind::kNotAGroup:
      return "Character \"[\"" + where +
             " opens no code group: a group is two-digit hexadecimal bytes separated by single "
             "blanks, such as [1C 02 01].";
    case compressor::CodeGroupFaultKind::kUnclosed:
      return "The code group" + where + " does not close before the line ends.";
  }
  return {};
}

}  // namespace

// The alternatives exclude one another, so the order of the tests does not matter. An outcome that
// matches none gives an empty string, which a caller could not tell from a refusal without words.
std::string LineRefusalMessage(const compressor::LineOutcome& refused) {
  if (const auto* character = std::get_if<gametext::UnencodableCharacter>(&refused)) {
    return gametext::UnencodableMessage(*character);
  }
  if (const auto* fault = std::get_if<compressor::CodeGroupFault>(&refused)) {
    return CodeGroupMessage(*fault);
  }
  if (const auto* mismatch = std::get_if<compressor::RoundTripMismatch>(&refused)) {
    return compressor::RoundTripMessage(mismatch->position);
  }
  // An accepted line is never put into words here.
  return {};
}

}  // namespace scriptjobs
