// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <limits>

#include "gametext/byte_file.h"
#include "gametext/file_error.h"

#ifdef _WIN32
#include <io.h>
#include <share.h>

#include "platform/windows_api.h"
#else
#include <unistd.h>
#endif

namespace gametext {
namespace {

// Windows reports a file that another program holds open without sharing, or
// whose bytes it has locked, as a mere "Permission denied"; the user is told
// what stands in the way instead.
[[noreturn]] void ThrowFailure(int errorNumber) {
#ifdef _WIN32
  const DWORD cause = GetLastError();
  if (errorNumber == EACCES &&
      (cause == ERROR_SHARING_VIOLATION || cause == ERROR_LOCK_VIOLATION)) {
    throw FileError(errorNumber, "The file is in use by another program.");
  }
#endif
  ThrowSystemError(errorNumber);
}

int SeekTo(std::FILE* stream, std::uint64_t offset) {
#ifdef _WIN32
  return _fseeki64(stream, static_cast<long long>(offset), SEEK_SET);
#else
  return fseeko(stream, static_cast<off_t>(offset), SEEK_SET);
#endif
}

int SyncToDevice(std::FILE* stream) {
#ifdef _WIN32
  return _commit(_fileno(stream));
#else
  return fsync(fileno(stream));
#endif
}

#ifdef _WIN32
std::optional<FileIdentity> IdentityOfHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information;
  if (handle == INVALID_HANDLE_VALUE || GetFileInformationByHandle(handle, &information) == 0) {
    return std::nullopt;
  }
  return FileIdentity{
      information.dwVolumeSerialNumber,
      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}
#else
std::optional<FileIdentity> IdentityOfStatus(int result, const struct stat& status) {
  if (result != 0) {
    return std::nullopt;
  }
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                      static_cast<std::uint64_t>(status.st_ino)};
}
#endif

std::optional<FileIdentity> IdentityOfStream(std::FILE* stream) {
#ifdef _WIN32
  return IdentityOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))));
#else
  struct stat status {};
  const int result = fstat(fileno(stream), &status);
  return IdentityOfStatus(result, status);
#endif
}

// The system creates the file only when the name is free, in one step, so
// that a file appearing under the name meanwhile is never overwritten.
std::FILE* CreateStream(const std::filesystem::path& path) {
#ifdef _WIN32
  int descriptor = -1;
  errno = _wsopen_s(&descriptor, path.c_str(), _O_BINARY | _O_CREAT | _O_EXCL | _O_RDWR, _SH_DENYNO,
                    _S_IREAD | _S_IWRITE);
  if (errno != 0) {
    return nullptr;
  }
  std::FILE* stream = _fdopen(descriptor, "r+b");
#else
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    return nullptr;
  }
  std::FILE* stream = fdopen(descriptor, "r+b");
#endif
  if (stream == nullptr) {
    // The empty file is ours: it goes, so that nothing is left of a failed
    // create.
    const int failure = errno;
#ifdef _WIN32
    _close(descriptor);
    _wremove(path.c_str());
#else
    close(descriptor);
    unlink(path.c_str());
#endif
    errno = failure;
  }
  return stream;
}

std::FILE* OpenStream(const std::filesystem::path& path, OpenMode mode) {
  if (mode == OpenMode::kCreateNew) {
    return CreateStream(path);
  }
  // "r+b" opens an existing file only, so a mistyped name is never created.
#ifdef _WIN32
  return _wfopen(path.c_str(), mode == OpenMode::kRead ? L"rb" : L"r+b");
#else
  return std::fopen(path.c_str(), mode == OpenMode::kRead ? "rb" : "r+b");
#endif
}

class DiskByteFile final : public ByteFile {
 public:
  explicit DiskByteFile(std::FILE* stream) : stream_(stream) {}
  DiskByteFile(const DiskByteFile&) = delete;
  DiskByteFile& operator=(const DiskByteFile&) = delete;
  ~DiskByteFile() override {
    if (stream_ != nullptr) {
      std::fclose(stream_);
    }
  }

  void Seek(std::uint64_t offset) override {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
      ThrowSystemError(EINVAL);
    }
    position_ = offset;
    needsSeek_ = true;
  }

  std::uint64_t Position() const override { return position_; }

  std::uint64_t Size() override {
    errno = 0;
#ifdef _WIN32
    struct _stat64 status {};
    if (_fstat64(_fileno(Stream()), &status) != 0) {
#else
    struct stat status {};
    if (fstat(fileno(Stream()), &status) != 0) {
#endif
      ThrowSystemError(errno != 0 ? errno : EIO);
    }
    return static_cast<std::uint64_t>(status.st_size);
  }

  std::optional<FileIdentity> Identity() override {
    return IdentityOfStream(Stream());
  }

  std::size_t ReadSome(std::span<std::uint8_t> buffer) override {
    SyncStreamPosition(Operation::kRead);
    errno = 0;
    const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), Stream());
    if (read < buffer.size() && std::ferror(Stream()) != 0) {
      const int failure = errno != 0 ? errno : EIO;
      std::clearerr(Stream());
      needsSeek_ = true;
      ThrowSystemError(failure);
    }
    std::clearerr(Stream());
    position_ += read;
    lastOperation_ = Operation::kRead;
    return read;
  }

  void Write(std::span<const std::uint8_t> bytes) override {
    SyncStreamPosition(Operation::kWrite);
    errno = 0;
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), Stream());
    lastOperation_ = Operation::kWrite;
    if (written != bytes.size()) {
      needsSeek_ = true;
    }
    if (written != bytes.size()) {
      const int failure = errno != 0 ? errno : EIO;
      std::clearerr(Stream());
      ThrowFailure(failure);
    }
    position_ += written;
  }

  void Flush() override {
    errno = 0;
    if (std::fflush(Stream()) != 0 || SyncToDevice(Stream()) != 0) {
      ThrowFailure(errno != 0 ? errno : EIO);
    }
  }

  void Close() override {
    if (stream_ == nullptr) {
      return;
    }
    std::FILE* closing = stream_;
    stream_ = nullptr;
    errno = 0;
    if (std::fclose(closing) != 0) {
      ThrowSystemError(errno != 0 ? errno : EIO);
    }
  }

 private:
  std::FILE* Stream() const {
    if (stream_ == nullptr) {
      ThrowSystemError(EBADF);
    }
    return stream_;
  }

  enum class Operation { kNone, kRead, kWrite };

  // stdio needs a seek whenever reading and writing take turns.
  void SyncStreamPosition(Operation next) {
    if (lastOperation_ != Operation::kNone && lastOperation_ != next) {
      needsSeek_ = true;
    }
    if (!needsSeek_) {
      return;
    }
    errno = 0;
    if (SeekTo(Stream(), position_) != 0) {
      ThrowSystemError(errno != 0 ? errno : EINVAL);
    }
    needsSeek_ = false;
    lastOperation_ = Operation::kNone;
  }

  std::FILE* stream_;
  std::uint64_t position_ = 0;
  bool needsSeek_ = false;
  Operation lastOperation_ = Operation::kNone;
};

}  // namespace

std::optional<FileIdentity> IdentityOfPath(const std::filesystem::path& path) {
#ifdef _WIN32
  // Asking for no access opens even a file that another program holds.
  const HANDLE handle =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  const std::optional<FileIdentity> identity = IdentityOfHandle(handle);
  if (handle != INVALID_HANDLE_VALUE) {
    CloseHandle(handle);
  }
  return identity;
#else
  struct stat status {};
  const int result = stat(path.c_str(), &status);
  return IdentityOfStatus(result, status);
#endif
}

std::unique_ptr<ByteFile> OpenByteFile(const std::filesystem::path& path, OpenMode mode) {
  errno = 0;
  std::FILE* stream = OpenStream(path, mode);
  if (stream == nullptr) {
    ThrowFailure(errno != 0 ? errno : ENOENT);
  }
  return std::make_unique<DiskByteFile>(stream);
}

}  // namespace gametext
