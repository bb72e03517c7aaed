// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemtext/standard_output.h"

#include <cerrno>
#include <climits>
#include <cstddef>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace systemtext {
namespace {

// Collects a stream's characters in a buffer and passes them to a file descriptor when room runs
// out, on a flush and at destruction. Every path goes through WriteOut, which repeats partial
// writes and keeps the first error in failure_. From then on nothing more is written and the
// stream calls report failure.
long long WriteSome(int descriptor, const char* bytes, std::size_t count) {
#ifdef _WIN32
  // The result is an int, so the count is capped to fit it; WriteOut sends the rest on its next
  // pass.
  return _write(descriptor, bytes, static_cast<unsigned>(count < INT_MAX ? count : INT_MAX));
#else
  return write(descriptor, bytes, count < SSIZE_MAX ? count : SSIZE_MAX);
#endif
}

}  // namespace

StandardOutput::StandardOutput(int descriptor) : descriptor_(descriptor) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

StandardOutput::~StandardOutput() {
  WriteBuffer();
}

void StandardOutput::WriteOut(const char* bytes, std::size_t count) {
  while (count > 0 && failure_ == 0) {
    const long long written = WriteSome(descriptor_, bytes, count);
    // A signal came before any byte was taken, so the same bytes are tried again.
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      // A write that takes nothing without an error has found no room.
      failure_ = written < 0 && errno != 0 ? errno : ENOSPC;
      return;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

void StandardOutput::WriteBuffer() {
  WriteOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  // Emptied even after a failure, dropping the text, because overflow then stores its character
  // without checking for room.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

StandardOutput::int_type StandardOutput::overflow(int_type character) {
  WriteBuffer();
  if (!traits_type::eq_int_type(character, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(character);
    pbump(1);
  }
  return failure_ == 0 ? traits_type::not_eof(character) : traits_type::eof();
}

std::streamsize StandardOutput::xsputn(const char* bytes, std::streamsize count) {
  const auto size = static_cast<std::size_t>(count);
  // An exact fit is still copied, leaving the next character to overflow.
  if (size <= static_cast<std::size_t>(epptr() - pptr())) {
    traits_type::copy(pptr(), bytes, size);
    pbump(static_cast<int>(size));
  } else {
    // A large block goes out as it is, behind what was collected before it.
    WriteBuffer();
    WriteOut(bytes, size);
  }
  return failure_ == 0 ? count : 0;
}

int StandardOutput::sync() {
  WriteBuffer();
  return failure_ == 0 ? 0 : -1;
}

}  // namespace systemtext
