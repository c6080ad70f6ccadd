// What the installer left in the user's Start menu, registry and temporary
// folder, and a program started as the Start menu starts it: through its
// shortcut, with the shortcut's program, arguments and working folder.
//   start_menu_probe start Kelvra\Kelvra.lnk   (under the user's own Start-menu programs)
//   start_menu_probe left                      (one line for each thing left)
// Standard input, output and error go to the started program; the exit code is its own.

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

int start(const std::wstring& name) {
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
  WaitForSingleObject(started.hProcess, INFINITE);
  DWORD code = 127;
  GetExitCodeProcess(started.hProcess, &code);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return static_cast<int>(code);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wstring(argv[1]) == L"left") return list_left();
  if (argc == 3 && std::wstring(argv[1]) == L"start") return start(argv[2]);
  std::fputs("usage: start_menu_probe start LINK | left\n", stderr);
  return 2;
}
