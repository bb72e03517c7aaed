// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "about/sys_info.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#endif

namespace about {
namespace {

#ifdef _WIN32

// Supplies the registry, file test and program start that StartSysInfo works with, in one set for
// Windows and one for other systems. The preprocessor picks the set, and PlatformSysInfoServices
// bundles it under the same names either way. On Windows the calls go to the ANSI functions of the
// Windows API; elsewhere the registry and the program start report failure, so the caller ends up
// showing its message.
HKEY RootKey(std::uint32_t root) {
  // Root keys are 32-bit values that Windows sign-extends into a handle.
  return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
}

class WindowsRegistry final : public Registry {
 public:
  long OpenKey(std::uint32_t root, const std::string& keyName, std::uint32_t options,
               std::uint32_t accessMask, RegistryKey& key) override {
    HKEY opened = nullptr;
    const LONG result = RegOpenKeyExA(RootKey(root), keyName.c_str(), options, accessMask, &opened);
    key = reinterpret_cast<RegistryKey>(opened);
    return result;
  }

  long QueryValue(RegistryKey key, const std::string& valueName, std::uint32_t& type,
                  std::span<std::uint8_t> buffer, std::uint32_t& size) override {
    DWORD valueType = 0;
    // The smaller of the two sizes is passed on, so a `size` larger than the span cannot let the
    // call write past its end.
    DWORD bytes = static_cast<DWORD>(std::min<std::size_t>(size, buffer.size()));
    const LONG result = RegQueryValueExA(reinterpret_cast<HKEY>(key), valueName.c_str(), nullptr,
                                         &valueType, buffer.data(), &bytes);
    type = static_cast<std::uint32_t>(valueType);
    // The count goes back on failure too; for a value that is too long it is the size needed,
    // which can exceed the buffer.
    size = static_cast<std::uint32_t>(bytes);
    return result;
  }

  long CloseKey(RegistryKey key) override { return RegCloseKey(reinterpret_cast<HKEY>(key)); }
};

bool FileExists(const std::string& path) {
  // A path that cannot be looked up gives the invalid marker, which has to be ruled out before the
  // folder bit means anything.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The program is started directly, not through a shell, so the path is never
// read as a command.
bool StartProgram(const std::string& path) {
  // The quotes keep a path with spaces, such as one under C:\Program Files, together as the first
  // argument. The call takes a writable pointer, hence a string of its own.
  std::string commandLine = "\"" + path + "\"";
  STARTUPINFOA startup{};
  startup.cb = static_cast<DWORD>(sizeof startup);
  // Without this flag Windows ignores wShowWindow.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return false;
  }
  // Closing the handles does not end the new program; keeping them would leak two handles with
  // each start.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

#else

// OpenKey fails, so GetKeyValue returns before it would read a value or close a key.
class NoRegistry final : public Registry {
 public:
  long OpenKey(std::uint32_t, const std::string&, std::uint32_t, std::uint32_t,
               RegistryKey& key) override {
    key = 0;
    return kErrorFileNotFound;
  }
  long QueryValue(RegistryKey, const std::string&, std::uint32_t&, std::span<std::uint8_t>,
                  std::uint32_t&) override {
    return kErrorFileNotFound;
  }
  long CloseKey(RegistryKey) override { return kErrorSuccess; }
};

bool FileExists(const std::string& path) {
  std::error_code error;
  // The overload with an error code reports a failure as false instead of throwing.
  return std::filesystem::is_regular_file(path, error);
}

// The Windows system-information program does not exist here.
bool StartProgram(const std::string&) {
  return false;
}

#endif

}  // namespace

SysInfoServices PlatformSysInfoServices() {
#ifdef _WIN32
  return {std::make_shared<WindowsRegistry>(), FileExists, StartProgram};
#else
  return {std::make_shared<NoRegistry>(), FileExists, StartProgram};
#endif
}

}  // namespace about
