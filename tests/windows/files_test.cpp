// The Windows files layer on its own: what a write leaves beside its file.

#include "platform/files.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Sets back the time `name` was last written, a folder's too (which the
// C++ library cannot do here).
void age(const TestFolder& folder, const char* name, std::chrono::minutes by) {
  HANDLE file =
      CreateFileA(folder.file(name).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER ticks{{now.dwLowDateTime, now.dwHighDateTime}};
  ticks.QuadPart -=
      static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::seconds>(by).count()) * 10000000;
  FILETIME then{ticks.LowPart, ticks.HighPart};
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &then)) << name;
  CloseHandle(file);
}

// A write killed before its rename leaves its file beside the old one; the
// next write of that file removes it once no write can still be going on,
// and nothing of the user's that only looks like one.
TEST(ReplacedFile, RemovesOurOwnTemporaryFilesOfKilledWritesOnceTheyAreOld) {
  TestFolder folder;
  folder.write("f", "old");
  for (const char* name :
       {"f.kelvra-1234-56789", "F.KELVRA-7-8", "f.kelvra-backup2", "f.kelvra-my notes.txt",
        "f.kelvra-12-34.txt", "f.kelvra-12-", "f.kelvra--34", "f.kelvra-1234", "f.backup", "g.kelvra-1-2"}) {
    folder.write(name, "left");
    age(folder, name, std::chrono::minutes(6));
  }
  folder.write("f.kelvra-5-6", "a write going on");
  age(folder, "f.kelvra-5-6", std::chrono::minutes(4));
  fs::create_directory(folder.path() / "f.kelvra-9-9");
  age(folder, "f.kelvra-9-9", std::chrono::minutes(6));
  ASSERT_TRUE(replace_file(folder.file("f").c_str(), "new"));
  EXPECT_EQ(folder.names(),
            (std::vector<std::string>{"f", "f.backup", "f.kelvra--34", "f.kelvra-12-", "f.kelvra-12-34.txt",
                                      "f.kelvra-1234", "f.kelvra-5-6", "f.kelvra-9-9", "f.kelvra-backup2",
                                      "f.kelvra-my notes.txt", "g.kelvra-1-2"}));
  EXPECT_EQ(folder.read("f"), "new");
}

}  // namespace
