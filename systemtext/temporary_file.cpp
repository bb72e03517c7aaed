// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemtext/temporary_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "gametext/byte_file.h"
#include "gametext/file_error.h"

#ifdef _WIN32
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <atomic>

#include "platform/windows_api.h"
#else
#include <unistd.h>
#endif

namespace systemtext {
namespace {

#ifdef _WIN32
// The C runtime's calls take a count that fits an int.
constexpr std::size_t kLargestCall = INT_MAX;
#else
// WriteAt and ReadFrom cast a 64-bit offset to off_t. With a 32-bit off_t the cast would cut
// offsets beyond 2 GiB and hit the wrong place, so the build stops instead.
static_assert(sizeof(off_t) >= 8, "temporary files are read and written at 64-bit offsets");
// pwrite and pread return their count as an ssize_t, so a larger request could not be reported
// back.
constexpr std::size_t kLargestCall = SSIZE_MAX;
#endif

#ifdef _WIN32
// The C runtime has no mkstemp: a name of this process and a count is tried
// until one is free. _O_TEMPORARY has the system delete the file when it is
// closed, whatever way the program ends.
int CreateIn(const std::filesystem::path& folder) {
  // Atomic, so that files created on several threads at once draw different counts.
  static std::atomic<unsigned> created{0};
  constexpr int kTries = 100;
  int failure = 0;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const std::wstring name = L"tv-spill-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(created++) + L".tmp";
    int descriptor = -1;
    // _O_EXCL makes a name already in use fail with EEXIST instead of opening another's file.
    failure = _wsopen_s(&descriptor, (folder / name).c_str(),
                        _O_BINARY | _O_CREAT | _O_EXCL | _O_RDWR | _O_TEMPORARY | _O_SHORT_LIVED,
                        _SH_DENYRW, _S_IREAD | _S_IWRITE);
    if (failure == 0) {
      return descriptor;
    }
    // Only a taken name is worth another try; a missing folder, say, would fail the same way each
    // time. After the last try, EEXIST itself is thrown.
    if (failure != EEXIST) {
      break;
    }
  }
  gametext::ThrowSystemError(failure);
}

int SeekTo(int descriptor, std::uint64_t offset) {
  return _lseeki64(descriptor, static_cast<long long>(offset), SEEK_SET) < 0 ? -1 : 0;
}

// Seeking and writing are two steps that share the descriptor's one position, so calls on the same
// file must not overlap between threads. ReadFrom moves that position too, even under the const
// ReadAt.
long long WriteAt(int descriptor, const char* bytes, std::size_t count, std::uint64_t offset) {
  if (SeekTo(descriptor, offset) != 0) {
    return -1;
  }
  return _write(descriptor, bytes, static_cast<unsigned>(count));
}

long long ReadFrom(int descriptor, char* bytes, std::size_t count, std::uint64_t offset) {
  if (SeekTo(descriptor, offset) != 0) {
    return -1;
  }
  return _read(descriptor, bytes, static_cast<unsigned>(count));
}

void CloseFile(int descriptor) {
  _close(descriptor);
}
#else
// The name goes at once, so that no way of ending the program leaves the file
// behind.
int CreateIn(const std::filesystem::path& folder) {
  // mkstemp replaces the X's in place, so the string must be writable, and afterwards it holds the
  // real name that unlink needs.
  std::string name = (folder / "tv-spill-XXXXXX").string();
  const int descriptor = mkstemp(name.data());
  if (descriptor < 0) {
    gametext::ThrowSystemError(errno);
  }
  unlink(name.c_str());
  return descriptor;
}

long long WriteAt(int descriptor, const char* bytes, std::size_t count, std::uint64_t offset) {
  return pwrite(descriptor, bytes, count, static_cast<off_t>(offset));
}

long long ReadFrom(int descriptor, char* bytes, std::size_t count, std::uint64_t offset) {
  return pread(descriptor, bytes, count, static_cast<off_t>(offset));
}

void CloseFile(int descriptor) {
  close(descriptor);
}
#endif

}  // namespace

std::filesystem::path TemporaryFolder() {
#ifdef _WIN32
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  // GetTempPathW returns 0 on failure and the size it needs when the buffer is too small. Either
  // way the buffer holds no usable path, and the current folder serves.
  if (length == 0 || length > MAX_PATH) {
    return std::filesystem::path(L".");
  }
  return std::filesystem::path(std::wstring(folder, length));
#else
  const char* folder = std::getenv("TMPDIR");
  // A TMPDIR that is set but empty counts as unset.
  return folder != nullptr && *folder != '\0' ? std::filesystem::path(folder) : "/tmp";
#endif
}

TemporaryFile::TemporaryFile() : TemporaryFile(TemporaryFolder()) {}

// When CreateIn throws, the object was never made and its destructor does not run, so no invalid
// descriptor is closed.
TemporaryFile::TemporaryFile(const std::filesystem::path& folder) : descriptor_(CreateIn(folder)) {}

TemporaryFile::~TemporaryFile() {
  CloseFile(descriptor_);
}

// Writes at size_ and moves it on by what each call took: if the first call takes 3 of 5 bytes,
// the next writes the last 2 at size_ + 3. After a failure, size_ still counts the pieces written
// before it.
void TemporaryFile::Append(std::span<const char> bytes) {
  while (!bytes.empty()) {
    const std::size_t count = std::min(bytes.size(), kLargestCall);
    const long long written = WriteAt(descriptor_, bytes.data(), count, size_);
    // A signal came before anything was transferred, so the same piece is tried again.
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      // A write that takes nothing without an error has found no room.
      gametext::ThrowSystemError(written < 0 ? errno : ENOSPC);
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
    size_ += static_cast<std::uint64_t>(written);
  }
}

// Loops because one call may give fewer bytes than asked. Asking for 2 bytes at offset 2 of a
// 3-byte file reads one, then gets 0 at offset 3 and throws with that offset, leaving `into`
// partly filled. An empty `into` returns without touching the file, whatever the offset.
void TemporaryFile::ReadAt(std::uint64_t offset, std::span<char> into) const {
  while (!into.empty()) {
    const std::size_t count = std::min(into.size(), kLargestCall);
    const long long read = ReadFrom(descriptor_, into.data(), count, offset);
    if (read < 0 && errno == EINTR) {
      continue;
    }
    if (read < 0) {
      gametext::ThrowSystemError(errno);
    }
    if (read == 0) {
      gametext::ThrowFileEndsBefore(offset);
    }
    into = into.subspan(static_cast<std::size_t>(read));
    offset += static_cast<std::uint64_t>(read);
  }
}

}  // namespace systemtext
