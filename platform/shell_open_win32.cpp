// The shell's "open" on Windows. A program is started directly, without a
// console window of its own and with its standard streams on NUL, so that
// neither a window flashes up nor anything is written over our screen;
// anything else goes to the shell, which hands a document or address to the
// program registered for it.

#include "platform/shell_open.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

constexpr int opened = 42;
constexpr int bad_format = 11;
constexpr int no_association = 31;

int start_error(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: case ERROR_PATH_NOT_FOUND: case ERROR_ACCESS_DENIED:
    case ERROR_NOT_ENOUGH_MEMORY:
      return static_cast<int>(error);
    case ERROR_BAD_EXE_FORMAT: return bad_format;
    default: return no_association;
  }
}

int start_program(const char* program) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE null = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = null;
  std::string command = std::string("\"") + program + "\"";
  PROCESS_INFORMATION started{};
  BOOL ok = CreateProcessA(program, command.data(), nullptr, nullptr, TRUE,
                           CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup,
                           &started);
  DWORD error = GetLastError();
  if (null != INVALID_HANDLE_VALUE) CloseHandle(null);
  if (!ok) return start_error(error);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return opened;
}

}  // namespace

int shell_open(const char* target) {
  DWORD kind = 0;
  if (GetBinaryTypeA(target, &kind)) return start_program(target);
  HINSTANCE result = ShellExecuteA(nullptr, "open", target, nullptr, nullptr, SW_SHOWNORMAL);
  return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}
