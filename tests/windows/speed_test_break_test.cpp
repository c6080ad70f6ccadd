// Ctrl+C during the speed test's disk work: kelvra.exe runs the test on a
// console of this process's own, the event goes to the console when the
// scratch folder holds a chosen number of files (or while they are being
// deleted), and afterwards no scratch folder is left. (Wine sends no
// Ctrl+Break to a console; the program takes it as it takes Ctrl+C.)

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Moment {
  DWORD event;
  int files;  // sent once the folder holds this many; a negative number: once deleting has begun
  const char* name;
};

std::string temp_root() {
  char path[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, path);
  return path;
}

// A folder of the test's own with the text files, and a temporary folder in it.
std::string make_run_folder(const std::string& name) {
  std::string folder =
      temp_root() + "kelvra-break-test-" + std::to_string(GetCurrentProcessId()) + "-" + name;
  CreateDirectoryA(folder.c_str(), nullptr);
  for (const char* file : {"kvg.kvl", "eng.kvl", "sch.kvl"})
    CopyFileA((std::string(KELVRA_RUN_DIR) + "/" + file).c_str(), (folder + "\\" + file).c_str(), FALSE);
  CreateDirectoryA((folder + "\\tmp").c_str(), nullptr);
  return folder;
}

// The scratch folders in `temp` ("" when there is none) and the files in the first.
std::string scratch_folder(const std::string& temp, int& files) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((temp + "\\kelvra-*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return "";
  std::string folder = temp + "\\" + found.cFileName;
  FindClose(search);
  files = 0;
  search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return folder;
  do files += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
  while (FindNextFileA(search, &found));
  FindClose(search);
  return folder;
}

// Removes a folder and the files in it.
void remove_folder_and_files(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        DeleteFileA((folder + "\\" + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

std::string read_all(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Whether the moment has come: the folder holds the files, or has begun to lose them.
bool reached(const Moment& moment, const std::string& temp, int& most) {
  int files = 0;
  if (scratch_folder(temp, files).empty()) return false;
  if (moment.files >= 0) return files >= moment.files;
  if (files > most) most = files;
  return most >= 2000 && files < most;
}

class SpeedTestBreak : public testing::TestWithParam<Moment> {
public:
  static void SetUpTestSuite() {
    // A console of our own, which the program shares and the event goes to.
    FreeConsole();
    AllocConsole();
  }
};

TEST_P(SpeedTestBreak, LeavesNoScratchFolder) {
  const Moment& moment = GetParam();

  std::string folder = make_run_folder(moment.name);
  std::string temp = folder + "\\tmp";
  SetEnvironmentVariableA("TMP", temp.c_str());
  SetEnvironmentVariableA("TEMP", temp.c_str());

  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE keys_read, keys_write;
  ASSERT_TRUE(CreatePipe(&keys_read, &keys_write, &inherit, 0));
  SetHandleInformation(keys_write, HANDLE_FLAG_INHERIT, 0);
  std::string shown_name = folder + "\\shown";
  HANDLE shown = CreateFileA(shown_name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = keys_read;
  startup.hStdOutput = shown;
  startup.hStdError = shown;
  std::string line = std::string("\"") + KELVRA_RUN_DIR + "/kelvra.exe\"";
  PROCESS_INFORMATION started = {};
  SetConsoleCtrlHandler(nullptr, FALSE);  // the program is not to inherit ignoring Ctrl+C
  ASSERT_TRUE(CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup,
                             &started));
  SetConsoleCtrlHandler(nullptr, TRUE);  // the event is for the program alone
  CloseHandle(keys_read);
  CloseHandle(shown);
  DWORD wrote = 0;
  // English, no reminder, past the tips, the speed test.
  WriteFile(keys_write, "sday", 4, &wrote, nullptr);

  int most = 0;
  bool sent = false;
  DWORD error = 0;
  for (DWORD start = GetTickCount(); GetTickCount() - start < 30000 && !sent;) {
    if (WaitForSingleObject(started.hProcess, 1) == WAIT_OBJECT_0) break;
    if (reached(moment, temp, most)) {
      sent = GenerateConsoleCtrlEvent(moment.event, 0);
      if (!sent) error = GetLastError();
    }
  }
  EXPECT_TRUE(sent) << "the disk work was not seen at " << moment.name << " (error " << error
                    << "); the program showed:\n"
                    << read_all(shown_name);
  EXPECT_EQ(WaitForSingleObject(started.hProcess, 20000), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(started.hProcess, &code);
  EXPECT_EQ(code, 0u);
  int files = 0;
  std::string left = scratch_folder(temp, files);
  EXPECT_EQ(left, "") << "with " << files << " files";
  if (WaitForSingleObject(started.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(started.hProcess, 1);
  CloseHandle(keys_write);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  remove_folder_and_files(temp);  // empty once the test has passed
  remove_folder_and_files(folder);
}

INSTANTIATE_TEST_SUITE_P(Moments, SpeedTestBreak,
                         testing::Values(Moment{CTRL_C_EVENT, 1, "CtrlCAtTheFirstFile"},
                                         Moment{CTRL_C_EVENT, 300, "CtrlCAt300Files"},
                                         Moment{CTRL_C_EVENT, 1500, "CtrlCAt1500Files"},
                                         Moment{CTRL_C_EVENT, -1, "CtrlCWhileDeleting"}),
                         [](const testing::TestParamInfo<Moment>& moment) {
                           return std::string(moment.param.name);
                         });

}  // namespace
