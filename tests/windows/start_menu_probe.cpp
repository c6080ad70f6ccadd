// What the installer left in the user's Start menu, registry and temporary
// folder, and a program started as the Start menu starts it: through its
// shortcut, with the shortcut's program, arguments and working folder.
//   start_menu_probe start Kelvra\Kelvra.lnk   (under the user's own Start-menu programs)
//   start_menu_probe show Kelvra\Amorel.lnk    (a windowed program: its window's texts)
//   start_menu_probe left                      (one line for each thing left)
// Standard input, output and error go to the started program; the exit code
// is its own. A program shown is ended once its window has come up, after
// the window's caption, the texts of its controls and the number of Chinese
// characters in them are printed; 124 when no window came up.

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <string>

namespace {

const wchar_t menu_folder[] = L"Kelvra";
const wchar_t* const registry_keys[] = {L"Software\\Kelvra",
                                        L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kelvra"};

std::wstring user_programs_folder() {
  wchar_t path[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return L"";
  return path;
}

void print(const wchar_t* what, const std::wstring& name) {
  char bytes[4 * MAX_PATH] = {};
  WideCharToMultiByte(CP_UTF8, 0, name.c_str(), -1, bytes, sizeof bytes, nullptr, nullptr);
  std::printf("%ls: %s\n", what, bytes);
}

int list_left() {
  std::wstring menu = user_programs_folder() + L"\\" + menu_folder;
  if (GetFileAttributesW(menu.c_str()) != INVALID_FILE_ATTRIBUTES) print(L"start menu", menu);
  for (const wchar_t* key : registry_keys) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) == ERROR_SUCCESS) {
      RegCloseKey(opened);
      print(L"registry", key);
    }
  }
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  WIN32_FIND_DATAW found = {};
  HANDLE search = FindFirstFileW((std::wstring(temp) + L"~nsu*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do print(L"temp", found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
  }
  return 0;
}

// The shortcut's program, arguments and folder, as the shell reads them.
bool read_shortcut(const std::wstring& link, std::wstring& program, std::wstring& arguments,
                   std::wstring& folder) {
  IShellLinkW* shortcut = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&shortcut))))
    return false;
  IPersistFile* file = nullptr;
  wchar_t text[1024] = {};
  bool ok = SUCCEEDED(shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
            SUCCEEDED(file->Load(link.c_str(), STGM_READ)) &&
            SUCCEEDED(shortcut->GetPath(text, 1024, nullptr, SLGP_RAWPATH));
  if (ok) program = text;
  ok = ok && SUCCEEDED(shortcut->GetArguments(text, 1024));
  if (ok) arguments = text;
  ok = ok && SUCCEEDED(shortcut->GetWorkingDirectory(text, 1024));
  if (ok) folder = text;
  if (file) file->Release();
  shortcut->Release();
  return ok;
}

struct Found {
  DWORD process;
  HWND window;
};

BOOL CALLBACK find_window(HWND window, LPARAM lparam) {
  auto* found = reinterpret_cast<Found*>(lparam);  // NOLINT(performance-no-int-to-ptr): ours, passed on
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != found->process || IsWindowVisible(window) == FALSE) return TRUE;
  found->window = window;
  return FALSE;
}

std::wstring text_of(HWND window) {
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, 1024);
  return text;
}

// Prints the text of `child` and counts its Chinese characters into `lparam`.
BOOL CALLBACK print_child(HWND child, LPARAM lparam) {
  const std::wstring text = text_of(child);
  print(L"text", text);
  int* chinese = reinterpret_cast<int*>(lparam);  // NOLINT(performance-no-int-to-ptr): ours, passed on
  for (wchar_t c : text) *chinese += c >= 0x4E00 && c <= 0x9FFF ? 1 : 0;
  return TRUE;
}

// Waits up to 30 s for a visible window of `started`; prints its texts.
int show_window(const PROCESS_INFORMATION& started) {
  Found found{started.dwProcessId, nullptr};
  for (int i = 0; i < 600 && found.window == nullptr; ++i) {
    if (WaitForSingleObject(started.hProcess, 50) == WAIT_OBJECT_0) break;
    EnumWindows(find_window, reinterpret_cast<LPARAM>(&found));
  }
  if (found.window == nullptr) return 124;
  print(L"window", text_of(found.window));
  int chinese = 0;
  EnumChildWindows(found.window, print_child, reinterpret_cast<LPARAM>(&chinese));
  std::printf("Chinese characters: %d\n", chinese);
  TerminateProcess(started.hProcess, 0);
  WaitForSingleObject(started.hProcess, 5000);
  return 0;
}

int start(const std::wstring& name, bool windowed) {
  std::wstring link = user_programs_folder() + L"\\" + name;
  std::wstring program, arguments, folder;
  CoInitialize(nullptr);
  bool read = read_shortcut(link, program, arguments, folder);
  CoUninitialize();
  if (!read || folder.empty()) {
    print(L"no shortcut with a working folder", link);
    return 125;
  }
  std::wstring line = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION started = {};
  if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup,
                      &started)) {
    print(L"could not start", line);
    return 126;
  }
  DWORD code = 127;
  if (windowed) {
    code = static_cast<DWORD>(show_window(started));
  } else {
    WaitForSingleObject(started.hProcess, INFINITE);
    GetExitCodeProcess(started.hProcess, &code);
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return static_cast<int>(code);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wstring(argv[1]) == L"left") return list_left();
  if (argc == 3 && std::wstring(argv[1]) == L"start") return start(argv[2], false);
  if (argc == 3 && std::wstring(argv[1]) == L"show") return start(argv[2], true);
  std::fputs("usage: start_menu_probe start LINK | show LINK | left\n", stderr);
  return 2;
}
