// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/get_key_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "about/tests/support/fake_registry.h"

namespace {

using testsupport::FakeRegistry;

// Checks GetKeyValue against an in-memory registry that records its calls. A table of stored
// values, each with the expected answer and text, runs through one parameterised test, which also
// checks how the key was opened, which buffer was offered and that the key was closed. Two
// separate tests cover a key that does not exist and one that the user may only read.
constexpr char kKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";

struct ValueCase {
  const char* name;
  std::optional<FakeRegistry::Value> stored;  // none: the value is missing
  bool expectedResult;
  std::string expectedText;
};

// Keeps the test names that CTest shows short.
void PrintTo(const ValueCase& c, std::ostream* out) {
  *out << c.name;
}

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::uint8_t> Repeated(std::size_t count, std::uint8_t byte) {
  return std::vector<std::uint8_t>(count, byte);
}

// The argument is taken by value, so the caller's bytes stay unchanged and calls can be nested to
// add two zeros.
std::vector<std::uint8_t> WithZero(std::vector<std::uint8_t> bytes) {
  bytes.push_back(0);
  return bytes;
}

class GetKeyValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(GetKeyValueTest, ReadsTheValueAsItsTypeSays) {
  const ValueCase& c = GetParam();
  FakeRegistry registry;
  // This neighbouring value makes the key exist, so the MissingValue case fails when the value is
  // read and not when the key is opened.
  registry.SetString(kKey, "OTHER", "x");
  if (c.stored) {
    registry.SetValue(kKey, "PATH", *c.stored);
  }
  // The earlier text tells the three outcomes apart: replaced, emptied or left as it was.
  std::string keyVal = "earlier";

  EXPECT_EQ(about::GetKeyValue(registry, about::kHkeyLocalMachine, kKey, "PATH", keyVal),
            c.expectedResult);
  EXPECT_EQ(keyVal, c.expectedText);

  ASSERT_EQ(registry.Opens().size(), 1u);
  EXPECT_EQ(registry.Opens()[0].root, about::kHkeyLocalMachine);
  EXPECT_EQ(registry.Opens()[0].keyName, kKey);
  EXPECT_EQ(registry.Opens()[0].options, 0u);
  // The mask is written out as a number, so a change to kKeyValueAccess makes this fail.
  EXPECT_EQ(registry.Opens()[0].accessMask, 0x20019u);
  EXPECT_EQ(registry.BufferSizes(), std::vector<std::uint32_t>{1024});
  EXPECT_TRUE(registry.BufferWasZero());
  // The fake drops a key from its open list on CloseKey, so a count above zero would mean a leaked
  // handle.
  EXPECT_EQ(registry.OpenKeyCount(), 0u) << "the key is closed on every path";
}

// This fills the buffer to its last byte without a zero, the longest value that can be read.
const std::string k1024(1024, 'a');

// The string cases sit around the buffer's edge: 1024 bytes fit, while 1024 letters plus a zero
// make 1025 and fail. The text with an inner zero is given its length, 3, because a plain literal
// would stop at that zero. Among the numbers, 2A 01 00 00 loses a zero byte and still gives 12A,
// and 78 56 34 F2 has no zero to lose.
INSTANTIATE_TEST_SUITE_P(
    Values, GetKeyValueTest,
    testing::Values(
        ValueCase{"StringWithZero", FakeRegistry::Value{1, WithZero(Bytes("C:\\msinfo32.exe"))},
                  true, "C:\\msinfo32.exe"},
        ValueCase{"StringWithoutZero", FakeRegistry::Value{1, Bytes("C:\\msinfo32.exe")}, true,
                  "C:\\msinfo32.exe"},
        ValueCase{"OnlyOneTrailingZeroDropped",
                  FakeRegistry::Value{1, WithZero(WithZero(Bytes("ab")))}, true,
                  std::string("ab\0", 3)},
        ValueCase{"EmptyString", FakeRegistry::Value{1, {0}}, true, ""},
        ValueCase{"NoBytes", FakeRegistry::Value{1, {}}, true, ""},
        ValueCase{"StringOfExactly1024Bytes", FakeRegistry::Value{1, Bytes(k1024)}, true, k1024},
        ValueCase{"StringOf1025BytesFails", FakeRegistry::Value{1, WithZero(Repeated(1024, 'a'))},
                  false, ""},
        ValueCase{"Number", FakeRegistry::Value{4, {0x2A, 0x01, 0x00, 0x00}}, true, "12A"},
        ValueCase{"NumberWithAllBytes", FakeRegistry::Value{4, {0x78, 0x56, 0x34, 0xF2}}, true,
                  "F2345678"},
        ValueCase{"NumberZero", FakeRegistry::Value{4, {0, 0, 0, 0}}, true, "0"},
        ValueCase{"OtherTypeKeepsTheText", FakeRegistry::Value{3, {1, 2, 3}}, true, "earlier"},
        ValueCase{"ExpandableStringIsAnotherType",
                  FakeRegistry::Value{2, WithZero(Bytes("%SystemRoot%"))}, true, "earlier"},
        ValueCase{"MissingValue", std::nullopt, false, ""}),
    [](const testing::TestParamInfo<ValueCase>& param) { return param.param.name; });

// Here the open itself fails, so no buffer is ever offered.
TEST(GetKeyValue, MissingKeyAnswersFalseAndEmptiesTheText) {
  FakeRegistry registry;
  std::string keyVal = "earlier";
  EXPECT_FALSE(about::GetKeyValue(registry, about::kHkeyLocalMachine, kKey, "PATH", keyVal));
  EXPECT_EQ(keyVal, "");
  EXPECT_TRUE(registry.BufferSizes().empty()) << "no value is read from a key not opened";
}

TEST(GetKeyValue, KeyTheUserMayOnlyReadIsRead) {
  FakeRegistry registry;
  registry.SetString(kKey, "PATH", "C:\\msinfo32.exe");
  // The fake now refuses rights beyond 0x20019; asking for full access, 0xF003F, would make the
  // read fail.
  registry.MakeReadOnly(kKey);
  std::string keyVal = "earlier";
  EXPECT_TRUE(about::GetKeyValue(registry, about::kHkeyLocalMachine, kKey, "PATH", keyVal));
  EXPECT_EQ(keyVal, "C:\\msinfo32.exe");
}

}  // namespace
