// The Windows files layer on its own: what a write leaves beside its file,
// and folders whose names CP936 cannot hold.

#include "platform/files.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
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
// and nothing of the user's that only looks like one. Names ignore case, as
// Windows' do.
TEST(ReplacedFile, RemovesOurOwnTemporaryFilesOfKilledWritesOnceTheyAreOld) {
  TestFolder folder;
  folder.write("f", "old");
  for (const char* name :
       {"f.kelvra-tmp-ab3xyz0123456789", "F.KELVRA-TMP-AB3XYZ0123456780", "f.kelvra-tmp-backup",
        "f.kelvra-tmp-ab3xyz01234567890", "f.kelvra-tmp-ab3xyz012345678_", "f.kelvra-1234-56789",
        "f.kelvra-backup2", "f.backup", "g.kelvra-tmp-ab3xyz0123456789"}) {
    folder.write(name, "left");
    age(folder, name, std::chrono::minutes(6));
  }
  folder.write("f.kelvra-tmp-young00young00yo", "a write going on");
  age(folder, "f.kelvra-tmp-young00young00yo", std::chrono::minutes(4));
  fs::create_directory(folder.path() / "f.kelvra-tmp-folder0000folder");
  age(folder, "f.kelvra-tmp-folder0000folder", std::chrono::minutes(6));
  ASSERT_TRUE(replace_file(folder.file("f").c_str(), "new"));
  EXPECT_EQ(folder.names(),
            (std::vector<std::string>{"f", "f.backup", "f.kelvra-1234-56789", "f.kelvra-backup2",
                                      "f.kelvra-tmp-ab3xyz01234567890", "f.kelvra-tmp-ab3xyz012345678_",
                                      "f.kelvra-tmp-backup", "f.kelvra-tmp-folder0000folder",
                                      "f.kelvra-tmp-young00young00yo", "g.kelvra-tmp-ab3xyz0123456789"}));
  EXPECT_EQ(folder.read("f"), "new");
}

// A folder named in characters CP936 lacks (German, Korean) reads as "?" in
// the program's names; what it names below the current folder and the
// scratch folder still reaches the files there.
TEST(FolderNames, OutsideCP936StillReachTheirFiles) {
  TestFolder folder;
  const fs::path odd = folder.path() / L"J\u00f6rg \ud55c\uad6d";
  fs::create_directory(odd);
  const fs::path before = fs::current_path();
  fs::current_path(odd);
  std::array<char, 600> here{};
  ASSERT_GT(current_directory(here.data(), here.size()), 0u);
  const std::string text = std::string(here.data()) + "\\f.kvi";
  EXPECT_NE(text.find('?'), std::string::npos) << text;
  EXPECT_TRUE(replace_file(text.c_str(), "[a]\r\nb=1\r\n"));
  EXPECT_TRUE(append_to_file(text.c_str(), "c=2\r\n"));
  FileHandle read = open_file_handle(text.c_str(), "rb");
  ASSERT_NE(read, nullptr);
  read.reset();
  fs::current_path(before);
  std::ifstream written(odd / "f.kvi", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "[a]\r\nb=1\r\nc=2\r\n");

  SetEnvironmentVariableW(L"TMP", odd.c_str());
  const std::string scratch = make_scratch_folder();
  SetEnvironmentVariableW(L"TMP", nullptr);
  ASSERT_NE(scratch, "");
  const std::string file = scratch + "\\1.tmp";
  EXPECT_TRUE(create_new_file(file.c_str()));
  EXPECT_EQ(std::distance(fs::directory_iterator(odd), fs::directory_iterator()), 2)
      << "f.kvi and the folder";
  remove_scratch_folder_now();
  EXPECT_EQ(std::distance(fs::directory_iterator(odd), fs::directory_iterator()), 1);
}

}  // namespace
