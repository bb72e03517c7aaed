// SPDX-License-Identifier: GPL-3.0-or-later
// What reading and rewriting a CCScript module holds on the heap at its
// highest, against the module's size, for strings of every shape. A program
// of its own, since it counts every allocation the program makes.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <variant>

#include "compressor/dictionary/dictionary.h"
#include "compressor/script/ccscript_module.h"
#include "compressor/script/ccscript_rewrite.h"

namespace {

// Each block carries its size in front, so that a delete knows what it frees.
constexpr std::size_t kHeader = alignof(std::max_align_t);
std::atomic<std::size_t> heldBytes{0};
std::atomic<std::size_t> highestBytes{0};

void* Allocate(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  *reinterpret_cast<std::size_t*>(block) = size;
  const std::size_t held = heldBytes += size;
  std::size_t highest = highestBytes.load();
  while (held > highest && !highestBytes.compare_exchange_weak(highest, held)) {
  }
  return block + kHeader;
}

void Free(void* pointer) {
  if (pointer == nullptr) {
    return;
  }
  unsigned char* block = static_cast<unsigned char*>(pointer) - kHeader;
  heldBytes -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

// The most the heap held beyond what it held when `work` began.
template <typename Work>
std::size_t HighestExtraBytes(const Work& work) {
  const std::size_t before = heldBytes.load();
  highestBytes = before;
  work();
  return highestBytes.load() - before;
}

constexpr std::size_t kSize = std::size_t{1} << 20;
// Whatever a reading holds however long the module is: buffers of a few
// pieces of text.
constexpr std::size_t kFixedBytes = std::size_t{1} << 18;

std::string OneLongString() {
  std::string module = "\"";
  while (module.size() < kSize) {
    module += "@Would you like to save the town*s quiet tonight? ";
  }
  return module + "\"\n";
}

// Dictionary codes and single characters, each a part of its own.
std::string ManyCodes() {
  std::string module = "\"";
  while (module.size() < kSize) {
    module += "[15 0A]a[16 20]";
  }
  return module + "\"\n";
}

compressor::CcsModule Read(std::string bytes) {
  auto read = compressor::ParseCcsModule(std::move(bytes));
  EXPECT_TRUE(std::holds_alternative<compressor::CcsModule>(read));
  return std::get<compressor::CcsModule>(std::move(read));
}

TEST(CcsModuleMemory, ReadingHoldsNoMoreThanTheModule) {
  for (std::string bytes : {OneLongString(), ManyCodes()}) {
    const std::size_t size = bytes.size();
    std::optional<compressor::CcsModule> module;
    const std::size_t extra = HighestExtraBytes([&] { module = Read(std::move(bytes)); });
    EXPECT_LE(extra, kFixedBytes) << size;
    EXPECT_EQ(module->bytes.size(), size);
  }
}

TEST(CcsModuleMemory, PartsAreHandedOverOneAtATime) {
  for (const std::string& bytes : {OneLongString(), ManyCodes()}) {
    const compressor::CcsModule module = Read(bytes);
    std::size_t parts = 0;
    const std::size_t extra = HighestExtraBytes([&] {
      compressor::ForEachCcsPart(module, [&parts](const compressor::CcsPart&) { ++parts; });
    });
    // A run is handed over as written and as text, each grown as it is read.
    EXPECT_LE(extra, 4 * bytes.size() + kFixedBytes) << parts;
  }
}

TEST(CcsModuleMemory, RewritingHoldsAFewTimesTheModule) {
  const compressor::Dictionary& dictionary = compressor::Dictionary::BuiltIn();
  for (const std::string& bytes : {OneLongString(), ManyCodes()}) {
    const compressor::CcsModule module = Read(bytes);
    for (const compressor::EncoderKind kind :
         {compressor::EncoderKind::kGreedy, compressor::EncoderKind::kShortest}) {
      SCOPED_TRACE(std::to_string(bytes.size()) +
                   (kind == compressor::EncoderKind::kGreedy ? " greedy" : " shortest"));
      const std::size_t extra = HighestExtraBytes([&] {
        const auto compressed = compressor::CompressCcsModule(module, dictionary, kind);
        EXPECT_TRUE(std::holds_alternative<compressor::CompressedCcsModule>(compressed));
      });
      EXPECT_LE(extra, 8 * bytes.size() + kFixedBytes);
    }
    const std::size_t extra = HighestExtraBytes([&] {
      const auto text = compressor::DecompressCcsModule(module, dictionary);
      EXPECT_TRUE(std::holds_alternative<std::string>(text));
    });
    EXPECT_LE(extra, 8 * bytes.size() + kFixedBytes);
  }
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* pointer) noexcept {
  Free(pointer);
}
void operator delete[](void* pointer) noexcept {
  Free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
  Free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
  Free(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
  Free(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
  Free(pointer);
}
