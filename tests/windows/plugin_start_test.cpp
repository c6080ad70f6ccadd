// kelvra.exe's plug-in screen under Wine: keys a, b and c start the
// programs that the Windows run folder's plug-in list names, each showing
// its window. The folder is a copy of the run folder; the started programs
// are ended by the test.
#include "dialog_driver.h"
#include "kelvra_plugin_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Shown {
  std::wstring program;  // the file name of the program that made the window
  DWORD process;
};

// What `collect` looks for and finds.
struct Search {
  fs::path folder;  // the run folder whose PLUG_INS the programs are in
  std::vector<Shown> shown;
};

BOOL CALLBACK collect(HWND window, LPARAM lparam) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the search passed to EnumDesktopWindows
  auto* search = reinterpret_cast<Search*>(lparam);
  if (IsWindowVisible(window) == FALSE) return TRUE;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId()) return TRUE;
  HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
  if (handle == nullptr) return TRUE;
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  if (QueryFullProcessImageNameW(handle, 0, path, &size) != FALSE) {
    const fs::path image(path);
    std::error_code unlike;
    if (fs::equivalent(image.parent_path(), search->folder / "PLUG_INS", unlike))
      search->shown.push_back({image.filename().wstring(), process});
  }
  CloseHandle(handle);
  return TRUE;
}

// The windows of programs in `folder`'s PLUG_INS on this test's desktop. Wine lists
// the windows of every desktop here, so the folder tells ours from those of tests
// beside this one.
std::vector<Shown> plugin_windows(const fs::path& folder) {
  Search search{folder, {}};
  EnumDesktopWindows(GetThreadDesktop(GetCurrentThreadId()), collect, reinterpret_cast<LPARAM>(&search));
  std::vector<Shown>& shown = search.shown;
  std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.program < b.program; });
  return shown;
}

void end_programs(const std::vector<Shown>& shown) {
  for (const Shown& s : shown) {
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, s.process)) {
      TerminateProcess(process, 0);
      WaitForSingleObject(process, 5000);
      CloseHandle(process);
    }
  }
}

// Runs kelvra.exe in `folder` on this test's desktop with `keys` as its
// input; its exit code.
DWORD run_kelvra(const fs::path& folder, const std::string& keys) {
  const fs::path input = folder / "keys.txt";
  std::ofstream(input, std::ios::binary) << keys;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE in = CreateFileW(input.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit, OPEN_EXISTING, 0, nullptr);
  HANDLE out = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  wchar_t desktop[256] = {};
  DWORD length = 0;
  GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, desktop, sizeof desktop,
                            &length);
  std::wstring desktop_path = std::wstring(L"WinSta0\\") + desktop;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.lpDesktop = desktop_path.data();
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = startup.hStdError = out;
  const std::wstring program = (folder / "kelvra.exe").wstring();
  std::wstring command = L"\"" + program + L"\"";
  PROCESS_INFORMATION started{};
  DWORD code = 999;
  if (CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                     folder.c_str(), &startup, &started) != FALSE) {
    WaitForSingleObject(started.hProcess, 60000);
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
  CloseHandle(in);
  CloseHandle(out);
  return code;
}

TEST(PluginStart, KeysABAndCBringUpEachPlugInsWindow) {
  const fs::path run(KELVRA_RUN_DIR);
  const fs::path folder =
      fs::temp_directory_path() / ("kelvra-plugins-" + std::to_string(GetCurrentProcessId()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy(run, folder, fs::copy_options::recursive);
  std::ofstream(folder / "kvlg.kvi") << "10002";
  for (const char* marker : {"mtip.kvi", "dmag.kvi"}) std::ofstream(folder / marker) << "";

  // The programs that the staged list names, by their letters a, b, c and
  // so on, and the build made.
  struct Plugin {
    char key;
    std::wstring program;
  };
  std::vector<Plugin> plugins;
  for (const char* name : kelvra_plugin_names)
    plugins.push_back({static_cast<char>('a' + plugins.size()), fs::path(name).wstring() + L".exe"});
  std::string keys = "u";
  std::vector<const Plugin*> expected;
  for (const Plugin& p : plugins) {
    keys += p.key;
    if (fs::exists(folder / "PLUG_INS" / p.program)) expected.push_back(&p);
  }
  ASSERT_FALSE(expected.empty());
  // As plugin_windows lists them.
  std::sort(expected.begin(), expected.end(),
            [](const Plugin* a, const Plugin* b) { return a->program < b->program; });
  EXPECT_EQ(run_kelvra(folder, keys + "zq"), 0u);

  std::vector<Shown> shown;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while ((shown = plugin_windows(folder)).size() < expected.size() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  end_programs(shown);
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].program, expected[i]->program);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
