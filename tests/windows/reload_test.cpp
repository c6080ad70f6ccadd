// kelvra.exe with its keys and screen through pipes of this test: the
// general texts, deleted while the menu waits for a key, end the program at
// the next reload (after a key), as at a terminal on Linux.

#include "support/screen_text.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

namespace {

// kelvra.exe started in a folder, its standard streams ours to drive.
class Piped {
public:
  explicit Piped(const TestFolder& folder) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE keys_read = nullptr;
    HANDLE shown_write = nullptr;
    CreatePipe(&keys_read, &keys_, &inherit, 0);
    CreatePipe(&shown_, &shown_write, &inherit, 0);
    SetHandleInformation(keys_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(shown_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = keys_read;
    startup.hStdOutput = startup.hStdError = shown_write;
    std::wstring line = L"\"" + std::filesystem::path(KELVRA_RUN_DIR "/kelvra.exe").wstring() + L"\"";
    started_ = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                              folder.path().c_str(), &startup, &process_) != FALSE;
    CloseHandle(keys_read);
    CloseHandle(shown_write);
  }
  ~Piped() {
    if (started_ && WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0)
      TerminateProcess(process_.hProcess, 1);
    if (started_) {
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
    CloseHandle(keys_);
    CloseHandle(shown_);
  }
  Piped(const Piped&) = delete;
  Piped& operator=(const Piped&) = delete;

  bool started() const { return started_; }

  void send(const std::string& keys) {
    DWORD wrote = 0;
    WriteFile(keys_, keys.data(), static_cast<DWORD>(keys.size()), &wrote, nullptr);
  }

  // Reads until what was shown so far ends with `tail`, or the program ends
  // its output; whether it did.
  bool read_until(const std::string& tail) {
    while (!shown.ends_with(tail))
      if (!read_some()) return false;
    return true;
  }

  // Reads until the program's end closes its output.
  void read_to_end() {
    while (read_some()) {}
  }

  // The exit code, once the program has ended (within 20 s); 999 otherwise.
  DWORD exit_code() const {
    DWORD code = 999;
    if (started_ && WaitForSingleObject(process_.hProcess, 20000) == WAIT_OBJECT_0)
      GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

  std::string shown;

private:
  bool read_some() {
    char bytes[4096];
    DWORD got = 0;
    if (!ReadFile(shown_, bytes, sizeof bytes, &got, nullptr) || got == 0) return false;
    shown.append(bytes, got);
    return true;
  }

  HANDLE keys_ = nullptr;
  HANDLE shown_ = nullptr;
  PROCESS_INFORMATION process_ = {};
  bool started_ = false;
};

TEST(Reload, MissingGeneralTextsEndTheProgramAtTheNextReload) {
  TestFolder folder;
  folder.write("kvlg.kvi", "10002");
  folder.write("dmag.kvi", "");
  folder.write("mtip.kvi", "");
  folder.write("kvg.kvl", "[Slct]\n2012=S\n");
  folder.write("eng.kvl", "[Menu]\n2013=1\n2014=T\n2015=3\n2016=L\n");
  Piped kelvra(folder);
  ASSERT_TRUE(kelvra.started());
  const std::string menu = colours_on + main_menu_screen("T", 3, {"L"});
  ASSERT_TRUE(kelvra.read_until(menu)) << kelvra.shown;
  std::filesystem::remove(folder.path() / "kvg.kvl");
  kelvra.send("r");
  // The prompt; its line feed comes after the key.
  const std::string prompt = pause_prompt.substr(0, pause_prompt.size() - 1);
  const std::string message = cls + "\n File doesn't exist: kvg.kvl" + prompt;
  ASSERT_TRUE(kelvra.read_until(message)) << kelvra.shown;
  kelvra.send("x");
  EXPECT_EQ(kelvra.exit_code(), 0u);
  kelvra.read_to_end();
  EXPECT_EQ(kelvra.shown, menu + message + "\n" + leave);
}

}  // namespace
