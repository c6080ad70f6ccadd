// Keys as a console delivers them: kelvra.exe reads a console of this
// process's own, its key events written here, and its screens go to a file.
// A key gives the codes a Windows console program reads for it, so F7 at
// the menu does what "A" does (0, then 0x41), and Alt+A (0, then its scan
// code 0x1E) and F11 (0xE0, then 0x85) do nothing, as in the Linux build.

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Key {
  WORD virtual_key;
  WORD scan;
  wchar_t c;
  DWORD state;
};

const Key key_a = {'A', 0x1E, L'a', 0};
const Key key_s = {'S', 0x1F, L's', 0};
const Key key_d = {'D', 0x20, L'd', 0};
const Key f7 = {VK_F7, 0x41, 0, 0};
const Key f11 = {VK_F11, 0x57, 0, 0};
const Key alt = {VK_MENU, 0x38, 0, LEFT_ALT_PRESSED};
const Key alt_a = {'A', 0x1E, L'a', LEFT_ALT_PRESSED};

void press(const std::vector<Key>& keys) {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  for (const Key& key : keys) {
    INPUT_RECORD records[2] = {};
    for (int up = 0; up < 2; ++up) {
      records[up].EventType = KEY_EVENT;
      KEY_EVENT_RECORD& event = records[up].Event.KeyEvent;
      event.bKeyDown = up == 0;
      event.wRepeatCount = 1;
      event.wVirtualKeyCode = key.virtual_key;
      event.wVirtualScanCode = key.scan;
      event.uChar.UnicodeChar = key.c;
      event.dwControlKeyState = key.state;
    }
    // One event a write, as a keyboard gives them.
    for (const INPUT_RECORD& record : records) {
      DWORD wrote = 0;
      WriteConsoleInputW(in, &record, 1, &wrote);
    }
  }
}

std::string read_all(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// What kelvra.exe shows for `keys` typed at its main menu, once it has shown
// nothing new for half a second.
std::string screens_after(const std::vector<Key>& keys) {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  std::string folder = std::string(temp) + "kelvra-keys-test-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  for (const char* file : {"kvg.kvl", "eng.kvl", "sch.kvl"})
    CopyFileA((std::string(KELVRA_RUN_DIR) + "/" + file).c_str(), (folder + "\\" + file).c_str(), FALSE);
  for (const char* kept : {"kvlg.kvi", "dmag.kvi", "mtip.kvi"}) DeleteFileA((folder + "\\" + kept).c_str());
  std::string shown_name = folder + "\\shown";

  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE shown = CreateFileA(shown_name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             CREATE_ALWAYS, 0, nullptr);
  // A console of our own for each run: Wine's keeps a key read of a program
  // ended while it waited, which would take the next run's first key.
  FreeConsole();
  if (!AllocConsole()) return "(no console)";
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  SetHandleInformation(in, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = shown;
  startup.hStdError = shown;
  std::string line = "\"Z:" + std::string(KELVRA_RUN_DIR) + "/kelvra.exe\"";
  for (char& c : line)
    if (c == '/') c = '\\';
  PROCESS_INFORMATION started = {};
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup,
                      &started))
    return "(not started)";
  CloseHandle(shown);
  // Typed as a user types: each key once the screen before it shows.
  std::vector<Key> typed = {key_s, key_d, key_a};  // English, no reminder, past the tips
  typed.insert(typed.end(), keys.begin(), keys.end());
  std::string before;
  for (const Key& key : typed) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < 2000 && read_all(shown_name) == before;)
      Sleep(50);
    Sleep(200);
    before = read_all(shown_name);
    press({key});
  }

  std::string last;
  DWORD still_since = GetTickCount();
  for (DWORD start = GetTickCount(); GetTickCount() - start < 20000;) {
    Sleep(100);
    std::string now = read_all(shown_name);
    if (now != last) {
      last = now;
      still_since = GetTickCount();
    } else if (!now.empty() && GetTickCount() - still_since >= 500) {
      break;
    }
  }
  TerminateProcess(started.hProcess, 0);
  WaitForSingleObject(started.hProcess, 5000);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  std::string result = read_all(shown_name);
  for (const char* file : {"kvg.kvl", "eng.kvl", "sch.kvl", "kvlg.kvi", "shown"})
    DeleteFileA((folder + "\\" + file).c_str());
  RemoveDirectoryA(folder.c_str());
  return result;
}

class ConsoleKeys : public testing::Test {};

// The main menu's last line, in English.
const char menu_end[] = "q: Quit";

TEST_F(ConsoleKeys, F7AtTheMenuOpensWhatAOpens) {
  std::string menu = screens_after({});
  ASSERT_NE(menu.find(menu_end), std::string::npos) << menu;
  std::string by_f7 = screens_after({f7});
  EXPECT_EQ(by_f7, screens_after({{'A', 0x1E, L'A', SHIFT_PRESSED}}));
  EXPECT_NE(by_f7, menu);
}

TEST_F(ConsoleKeys, AltWithALetterAndF11DoNothingAtTheMenu) {
  std::string menu = screens_after({});
  ASSERT_NE(menu.find(menu_end), std::string::npos) << menu;
  EXPECT_EQ(screens_after({alt, alt_a}), menu);
  EXPECT_EQ(screens_after({f11}), menu);
}

}  // namespace
