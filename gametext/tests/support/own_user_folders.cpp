// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into every test program (see cmake/GoogleTests.cmake and
// cmake/QtTests.cmake). Before main runs, the folders where programs keep
// their configuration, data and caches are pointed at a new folder of the
// program's own, removed when the program ends: nothing a test does, nor Qt's
// widgets under test (the file dialog keeps its last folder in
// QtProject.conf), nor a program a test starts, writes into the folders of
// whoever runs the tests. CTest's environment would not be enough, since a
// test program is also started by hand.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

struct UserFolder {
  const fs::path::value_type* variable;
  const char* place;  // under the program's own folder
};

#ifdef _WIN32
// Qt asks the system for the known folders, and keeps its native settings in
// the registry, which no variable moves; these are for what a test starts.
// HOME stays: wine finds its prefix through it.
constexpr UserFolder kUserFolders[] = {
    {L"USERPROFILE", "home"},
    {L"APPDATA", "home/AppData/Roaming"},
    {L"LOCALAPPDATA", "home/AppData/Local"},
};

bool SetVariable(const wchar_t* name, const fs::path& value) {
  return _wputenv_s(name, value.c_str()) == 0;
}
#else
constexpr UserFolder kUserFolders[] = {
    {"HOME", "home"},
    {"XDG_CONFIG_HOME", "home/.config"},
    {"XDG_DATA_HOME", "home/.local/share"},
    {"XDG_STATE_HOME", "home/.local/state"},
    {"XDG_CACHE_HOME", "home/.cache"},
    {"XDG_RUNTIME_DIR", "runtime"},
};

bool SetVariable(const char* name, const fs::path& value) {
  return setenv(name, value.c_str(), 1) == 0;
}
#endif

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "test program: %s\n", what.c_str());
  std::abort();
}

class OwnUserFolders {
 public:
  OwnUserFolders() : root_(MakeRoot()) {
    // Redirected to a file or a pipe, the standard output would be kept in a
    // buffer: a program that crashes would then leave no line of how far it
    // came, and a silent failure could not be told from one that never ran.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    for (const UserFolder& folder : kUserFolders) {
      const fs::path path = root_ / fs::path(folder.place).make_preferred();
      std::error_code error;
      fs::create_directories(path, error);
      if (error || !SetVariable(folder.variable, path)) {
        Fail("the folder " + path.string() + " could not be made the program's own");
      }
    }
    // Qt takes a runtime folder only when nobody else may enter it.
    std::error_code ignored;
    fs::permissions(root_ / "runtime", fs::perms::owner_all, ignored);
  }
  OwnUserFolders(const OwnUserFolders&) = delete;
  OwnUserFolders& operator=(const OwnUserFolders&) = delete;

  ~OwnUserFolders() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

 private:
  static fs::path MakeRoot() {
    std::random_device entropy;
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    for (int attempt = 0; !error && attempt < 100; ++attempt) {
      const fs::path candidate = temporary / ("tv-test-home-" + std::to_string(entropy()));
      if (fs::create_directory(candidate, error)) {
        return candidate;
      }
    }
    Fail("no folder of its own could be made for the program's configuration");
  }

  fs::path root_;
};

// Made before main and removed after it, so that it outlives everything the
// program makes in main; being made before main, it also leaves the standard
// output unbuffered from the program's first line.
const OwnUserFolders kOwnUserFolders;

}  // namespace
