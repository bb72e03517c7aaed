// SPDX-License-Identifier: GPL-3.0-or-later
#include <stdexcept>
#include <string>

#include "gametext/tests/support/run_program.h"
#include "gametext/tests/support/temporary_folder.h"
#include "platform/windows_api.h"

namespace testsupport {
namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) {
    return {};
  }
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

// Quotes one word so that the C runtime's splitting of the command line gives
// it back unchanged: backslashes count only before a quotation mark.
std::wstring Quoted(const std::wstring& word) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t character : word) {
    if (character == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(character == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(character);
  }
  quoted.append(backslashes * 2, L'\\');
  quoted.push_back(L'"');
  return quoted;
}

HANDLE Inherited(const std::filesystem::path& file, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE handle = CreateFileW(file.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("cannot open a standard stream file");
  }
  return handle;
}

std::string ReadText(const std::filesystem::path& file) {
  const auto bytes = ReadWholeFile(file);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// The tests run as a user without administrator rights here, so every run is
// already unprivileged.
ProgramRun RunProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments, const std::string& input,
                      Privileges) {
  TemporaryFolder folder;
  const auto inFile = folder / "in";
  const auto outFile = folder / "out";
  const auto errFile = folder / "err";
  WriteWholeFile(inFile, std::vector<std::uint8_t>(input.begin(), input.end()));

  std::wstring commandLine = Quoted(program.wstring());
  for (const std::string& argument : arguments) {
    commandLine += L" " + Quoted(Wide(argument));
  }

  const HANDLE in = Inherited(inFile, GENERIC_READ, OPEN_EXISTING);
  const HANDLE out = Inherited(outFile, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE err = Inherited(errFile, GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  // Under wine a start now and then fails for no reason of the program's
  // and succeeds when tried again; a failure that stays is reported.
  constexpr int kStartAttempts = 5;
  BOOL started = FALSE;
  DWORD startError = 0;
  for (int attempt = 0; attempt < kStartAttempts && !started; ++attempt) {
    if (attempt > 0) {
      Sleep(200);
    }
    started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                             nullptr, nullptr, &startup, &process);
    startError = started ? 0 : GetLastError();
  }
  CloseHandle(in);
  CloseHandle(out);
  CloseHandle(err);
  if (!started) {
    throw std::runtime_error("the program could not be started: error " +
                             std::to_string(startError));
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return {static_cast<int>(exitCode), ReadText(outFile), ReadText(errFile)};
}

std::filesystem::path ShareWithUnprivilegedUser(const std::filesystem::path&,
                                                const std::filesystem::path& program) {
  return program;
}

// Windows has one read-only attribute; the permission bits map onto it.
void MakeReadOnly(const std::filesystem::path& file) {
  std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
}

}  // namespace testsupport
