// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/temporary_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <limits>
#include <string>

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

namespace gametext {
namespace {

#ifdef _WIN32
// The C runtime's calls take a count that fits an int.
constexpr std::size_t kLargestCall = INT_MAX;
#else
static_assert(sizeof(off_t) >= 8, "temporary files are read and written at 64-bit offsets");
constexpr std::size_t kLargestCall = SSIZE_MAX;
#endif

#ifdef _WIN32
// The C runtime has no mkstemp: a name of this process and a count is tried
// until one is free. _O_TEMPORARY has the system delete the file when it is
// closed, whatever way the program ends.
int CreateIn(const std::filesystem::path& folder) {
  static std::atomic<unsigned> created{0};
  constexpr int kTries = 100;
  int failure = 0;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const std::wstring name = L"tv-spill-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(created++) + L".tmp";
    int descriptor = -1;
    failure = _wsopen_s(&descriptor, (folder / name).c_str(),
                        _O_BINARY | _O_CREAT | _O_EXCL | _O_RDWR | _O_TEMPORARY | _O_SHORT_LIVED,
                        _SH_DENYRW, _S_IREAD | _S_IWRITE);
    if (failure == 0) {
      return descriptor;
    }
    if (failure != EEXIST) {
      break;
    }
  }
  ThrowSystemError(failure);
}

int SeekTo(int descriptor, std::uint64_t offset) {
  return _lseeki64(descriptor, static_cast<long long>(offset), SEEK_SET) < 0 ? -1 : 0;
}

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

int CloseFile(int descriptor) {
  return _close(descriptor);
}
#else
// The name goes at once, so that no way of ending the program leaves the file
// behind.
int CreateIn(const std::filesystem::path& folder) {
  std::string name = (folder / "tv-spill-XXXXXX").string();
  const int descriptor = mkstemp(name.data());
  if (descriptor < 0) {
    ThrowSystemError(errno);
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

int CloseFile(int descriptor) {
  return close(descriptor);
}
#endif

// A C runtime descriptor on every system, so that one body reads and writes.
// Nobody else writes to the file, so its size is the end of the furthest
// write.
class TemporaryFile final : public ByteFile {
 public:
  explicit TemporaryFile(int descriptor) : descriptor_(descriptor) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() override {
    if (descriptor_ >= 0) {
      CloseFile(descriptor_);
    }
  }

  void Seek(std::uint64_t offset) override {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
      ThrowSystemError(EINVAL);
    }
    position_ = offset;
  }

  std::uint64_t Position() const override { return position_; }

  std::uint64_t Size() override { return size_; }

  std::size_t ReadSome(std::span<std::uint8_t> buffer) override {
    const int descriptor = Descriptor();
    std::size_t got = 0;
    while (got < buffer.size()) {
      const std::size_t count = std::min(buffer.size() - got, kLargestCall);
      const long long read =
          ReadFrom(descriptor, reinterpret_cast<char*>(buffer.data() + got), count, position_);
      if (read < 0 && errno == EINTR) {
        continue;
      }
      if (read < 0) {
        ThrowSystemError(errno);
      }
      if (read == 0) {
        break;
      }
      got += static_cast<std::size_t>(read);
      position_ += static_cast<std::uint64_t>(read);
    }
    return got;
  }

  void Write(std::span<const std::uint8_t> bytes) override {
    const int descriptor = Descriptor();
    while (!bytes.empty()) {
      const std::size_t count = std::min(bytes.size(), kLargestCall);
      const long long written =
          WriteAt(descriptor, reinterpret_cast<const char*>(bytes.data()), count, position_);
      if (written < 0 && errno == EINTR) {
        continue;
      }
      if (written <= 0) {
        // A write that takes nothing without an error has found no room.
        ThrowSystemError(written < 0 ? errno : ENOSPC);
      }
      bytes = bytes.subspan(static_cast<std::size_t>(written));
      position_ += static_cast<std::uint64_t>(written);
      size_ = std::max(size_, position_);
    }
  }

  // The writes went straight to the system, and the file is gone after a
  // crash anyway.
  void Flush() override {}

  void Close() override {
    if (descriptor_ < 0) {
      return;
    }
    const int closing = descriptor_;
    descriptor_ = -1;
    errno = 0;
    if (CloseFile(closing) != 0) {
      ThrowSystemError(errno != 0 ? errno : EIO);
    }
  }

 private:
  int Descriptor() const {
    if (descriptor_ < 0) {
      ThrowSystemError(EBADF);
    }
    return descriptor_;
  }

  int descriptor_;
  std::uint64_t position_ = 0;
  std::uint64_t size_ = 0;
};

}  // namespace

std::filesystem::path TemporaryFolder() {
#ifdef _WIN32
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) {
    return std::filesystem::path(L".");
  }
  return std::filesystem::path(std::wstring(folder, length));
#else
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? std::filesystem::path(folder) : "/tmp";
#endif
}

std::unique_ptr<ByteFile> CreateTemporaryFile() {
  return CreateTemporaryFileIn(TemporaryFolder());
}

std::unique_ptr<ByteFile> CreateTemporaryFileIn(const std::filesystem::path& folder) {
  return std::make_unique<TemporaryFile>(CreateIn(folder));
}

}  // namespace gametext
