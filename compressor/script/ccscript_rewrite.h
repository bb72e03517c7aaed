// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <variant>

#include "compressor/decoding/decompress_codes.h"
#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/make_encoder.h"
#include "compressor/script/ccscript_module.h"

namespace compressor {

struct CompressedCcsModule {
  std::string bytes;          // the module rewritten
  std::size_t textByteCount;  // what its runs take now, each dictionary code two bytes
};

// The read-back guard found that the encoder's codes for the run on this
// line do not give its text back: nothing is written.
struct CcsGuardRefusal {
  std::size_t line;

  friend bool operator==(const CcsGuardRefusal&, const CcsGuardRefusal&) = default;
};

// Rewrites each text run of `module` as its encoding by `dictionary`: a
// dictionary code as a raw group in the same string ("[15 0A]"), every other
// character as it was written. Each run is encoded on its own, so no phrase
// spans a run's end; every other byte of the module stays as it was. The
// encoder comes from `makeEncoder` and goes through the read-back guard.
std::variant<CompressedCcsModule, CcsGuardRefusal> CompressCcsModule(
    const CcsModule& module, const Dictionary& dictionary, EncoderKind kind,
    const EncoderFactory& makeEncoder = MakeEncoder);

// A dictionary code that `dictionary` cannot give back as text, and where it
// stands.
struct CcsCodeRefusal {
  std::size_t line;
  DecompressionRefusal refusal;

  friend bool operator==(const CcsCodeRefusal&, const CcsCodeRefusal&) = default;
};

// Writes each dictionary code of `module` in a text position as its entry's
// text: each byte as the printable character that compiles to it (not a
// sign of the language), else as a one-byte raw group ("[13]"). Every other
// byte stays as it was, so a module without codes of its own comes back from
// CompressCcsModule byte for byte. Refused at the first code whose entry is
// entry 0, unknown, or holds a byte the reading table does not name.
std::variant<std::string, CcsCodeRefusal> DecompressCcsModule(const CcsModule& module,
                                                              const Dictionary& dictionary);

}  // namespace compressor
