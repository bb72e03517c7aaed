// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "about/registry.h"

namespace testsupport {

// A registry in memory that behaves as the Windows calls do and records how
// it was called.
class FakeRegistry final : public about::Registry {
 public:
  // The bytes are kept exactly as given, so a test can store a string with no trailing zero, or
  // with two.
  struct Value {
    std::uint32_t type;
    std::vector<std::uint8_t> bytes;
  };
  struct OpenCall {
    std::uint32_t root;
    std::string keyName;
    std::uint32_t options;
    std::uint32_t accessMask;
  };

  // A key comes into being with its first value, and setting the same value again replaces it.
  void SetValue(const std::string& keyName, const std::string& valueName, Value value) {
    keys_[keyName][valueName] = std::move(value);
  }
  void SetString(const std::string& keyName, const std::string& valueName,
                 const std::string& text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // The zero is stored as part of the value, so "ab" takes three bytes.
    bytes.push_back(0);
    SetValue(keyName, valueName, {about::kRegSz, std::move(bytes)});
  }
  // A key the user may read but not change.
  void MakeReadOnly(const std::string& keyName) { readOnly_.insert(keyName); }
  // Every call throws, as a failing platform layer might.
  void FailWithException() { throw_ = true; }

  long OpenKey(std::uint32_t root, const std::string& keyName, std::uint32_t options,
               std::uint32_t accessMask, about::RegistryKey& key) override {
    Check();
    // The call is noted before it can be refused, so failed opens count as well.
    opens_.push_back({root, keyName, options, accessMask});
    // This is separate from kKeyValueAccess, so asking for more through that constant does not
    // widen what a read-only key grants.
    constexpr std::uint32_t kKeyRead = 0x20019;
    const auto found = keys_.find(keyName);
    // Names are matched exactly, upper and lower case included, and keys exist only under the
    // local-machine root.
    if (root != about::kHkeyLocalMachine || found == keys_.end()) {
      return about::kErrorFileNotFound;
    }
    // A mask of 0x2001F leaves 0x6 after the read rights are removed, so a read-only key refuses
    // it.
    if (readOnly_.contains(keyName) && (accessMask & ~kKeyRead) != 0) {
      return 5;  // ERROR_ACCESS_DENIED
    }
    // Handles count up from 0x100 and are not reused, so a closed handle cannot pass for a newer
    // one.
    key = nextKey_++;
    openKeys_[key] = keyName;
    return about::kErrorSuccess;
  }

  long QueryValue(about::RegistryKey key, const std::string& valueName, std::uint32_t& type,
                  std::span<std::uint8_t> buffer, std::uint32_t& size) override {
    Check();
    // The size must be noted here, before it is overwritten with the value's length.
    bufferSizes_.push_back(size);
    // Once one buffer arrives with a non-zero byte, this stays false for later calls.
    bufferWasZero_ = bufferWasZero_ && std::all_of(buffer.begin(), buffer.end(),
                                                   [](std::uint8_t byte) { return byte == 0; });
    // A handle that is not open makes at() throw, which exposes a read before opening or after
    // closing.
    const auto& values = keys_.at(openKeys_.at(key));
    const auto found = values.find(valueName);
    if (found == values.end()) {
      return about::kErrorFileNotFound;
    }
    const Value& value = found->second;
    if (value.bytes.size() > size || value.bytes.size() > buffer.size()) {
      // As in Windows, the caller learns the size needed; a value of 1025 bytes sets 1025 and
      // leaves the buffer and type untouched.
      size = static_cast<std::uint32_t>(value.bytes.size());
      return about::kErrorMoreData;
    }
    std::copy(value.bytes.begin(), value.bytes.end(), buffer.begin());
    size = static_cast<std::uint32_t>(value.bytes.size());
    type = value.type;
    return about::kErrorSuccess;
  }

  long CloseKey(about::RegistryKey key) override {
    Check();
    // Closing twice, or closing a handle that was never given out, throws instead of passing
    // unnoticed.
    if (openKeys_.erase(key) == 0) {
      throw std::logic_error("closing a key that is not open");
    }
    return about::kErrorSuccess;
  }

  const std::vector<OpenCall>& Opens() const { return opens_; }
  const std::vector<std::uint32_t>& BufferSizes() const { return bufferSizes_; }
  bool BufferWasZero() const { return bufferWasZero_; }
  std::size_t OpenKeyCount() const { return openKeys_.size(); }

 private:
  // The three registry calls run this first, so a call that throws records nothing.
  void Check() const {
    if (throw_) {
      throw std::runtime_error("registry unavailable");
    }
  }

  std::map<std::string, std::map<std::string, Value>> keys_;
  std::set<std::string> readOnly_;
  std::map<about::RegistryKey, std::string> openKeys_;
  about::RegistryKey nextKey_ = 0x100;
  std::vector<OpenCall> opens_;
  std::vector<std::uint32_t> bufferSizes_;
  bool bufferWasZero_ = true;
  bool throw_ = false;
};

}  // namespace testsupport
