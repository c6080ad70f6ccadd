// The shell's "open" on Windows. A program is started directly, without a
// console window of its own and with its standard streams on NUL, so that
// neither a window flashes up nor anything is written over our screen;
// anything else goes to the shell, which hands a document or address to the
// program registered for it.

#include "platform/shell_open.h"
#include "platform/wide_names_win32.h"

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

int start_error(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: return shell_file_not_found;
    case ERROR_PATH_NOT_FOUND: return shell_path_not_found;
    case ERROR_ACCESS_DENIED: return shell_access_denied;
    case ERROR_NOT_ENOUGH_MEMORY: return shell_out_of_memory;
    case ERROR_BAD_EXE_FORMAT: return shell_bad_format;
    default: return shell_no_association;
  }
}

HANDLE open_null() {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     OPEN_EXISTING, 0, nullptr);
}

// The program inherits the NUL handle and nothing else of ours: were it
// given our standard streams too, a reader of our output would wait for it
// to end.
int start_program(const std::wstring& program) {
  HANDLE null = open_null();
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> space(size);
  auto* inherited = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(space.data());
  bool listed = null != INVALID_HANDLE_VALUE && InitializeProcThreadAttributeList(inherited, 1, 0, &size);
  if (listed && !UpdateProcThreadAttribute(inherited, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &null,
                                           sizeof null, nullptr, nullptr)) {
    DeleteProcThreadAttributeList(inherited);
    listed = false;
  }
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = startup.StartupInfo.hStdOutput = startup.StartupInfo.hStdError = null;
  startup.lpAttributeList = listed ? inherited : nullptr;
  std::wstring command = L"\"" + program + L"\"";
  PROCESS_INFORMATION started{};
  BOOL ok = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, listed,
                           CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP | EXTENDED_STARTUPINFO_PRESENT,
                           nullptr, nullptr, &startup.StartupInfo, &started);
  DWORD error = GetLastError();
  if (listed) DeleteProcThreadAttributeList(inherited);
  if (null != INVALID_HANDLE_VALUE) CloseHandle(null);
  if (!ok) return start_error(error);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return shell_opened;
}

// The shell's helpers take our standard streams for theirs: NUL for the
// time of the call, so that none of them writes over the screen either.
int shell_execute(const std::wstring& target) {
  const DWORD streams[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  HANDLE saved[3];
  HANDLE null = open_null();
  for (int i = 0; i < 3; ++i) {
    saved[i] = GetStdHandle(streams[i]);
    if (null != INVALID_HANDLE_VALUE) SetStdHandle(streams[i], null);
  }
  HINSTANCE result = ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  for (int i = 0; i < 3; ++i) SetStdHandle(streams[i], saved[i]);
  if (null != INVALID_HANDLE_VALUE) CloseHandle(null);
  return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

// A file is named from the current directory only: the shell would look in
// the program's own folder first. False when the name is too long.
bool full_name(const char* target, std::wstring& full) {
  wchar_t buffer[MAX_PATH];
  DWORD length = GetFullPathNameW(wide_name(target).c_str(), MAX_PATH, buffer, nullptr);
  if (length == 0 || length >= MAX_PATH) return false;
  full = buffer;
  return true;
}

}  // namespace

int shell_open(const char* target) {
  if (is_address(target)) return shell_execute(wide_name(target));
  std::wstring full;
  if (!full_name(target, full)) return shell_file_not_found;
  return shell_execute(full);
}

// The shell returns once the target is on its way, so this is the same.
int shell_start(const char* target) { return shell_open(target); }

int shell_start_program(const char* target) {
  if (is_address(target)) return shell_execute(wide_name(target));
  std::wstring full;
  if (!full_name(target, full)) return shell_file_not_found;
  DWORD kind = 0;
  if (GetBinaryTypeW(full.c_str(), &kind)) return start_program(full);
  return shell_execute(full);
}
