// Replacing a file in one step, and the cases where it must not be replaced.

#include "platform/files.h"
#include "support/read_only_folder.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::size_t entries(const fs::path& folder) {
  auto listing = fs::directory_iterator(folder);
  return static_cast<std::size_t>(std::distance(begin(listing), end(listing)));
}

TEST(ReplaceFile, ReplacesWholeAndKeepsTheMode) {
  TestFolder folder;
  folder.write("f", "old content");
  fs::permissions(folder.path() / "f", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(replace_file(folder.file("f").c_str(), "new"));
  EXPECT_EQ(folder.read("f"), "new");
  EXPECT_EQ(fs::status(folder.path() / "f").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(entries(folder.path()), 1u);
}

TEST(ReplaceFile, AFolderInThePlaceOfTheFileIsLeftAlone) {
  TestFolder folder;
  folder.write("f/inside", "x");
  EXPECT_FALSE(replace_file(folder.file("f").c_str(), "new"));
  EXPECT_EQ(folder.read("f/inside"), "x");
  EXPECT_EQ(entries(folder.path()), 1u);
}

// A pipe would hold up an open for writing until a reader comes.
TEST(ReplaceFile, ANamedPipeIsNeitherOpenedNorReplaced) {
  TestFolder folder;
  ASSERT_EQ(mkfifo(folder.file("pipe").c_str(), 0600), 0);
  EXPECT_EQ(open_file(folder.file("pipe").c_str(), "w"), nullptr);
  EXPECT_EQ(open_file(folder.file("pipe").c_str(), "a"), nullptr);
  EXPECT_FALSE(replace_file(folder.file("pipe").c_str(), "new"));
  EXPECT_TRUE(fs::is_fifo(folder.path() / "pipe"));
  EXPECT_EQ(entries(folder.path()), 1u);
}

TEST(ReplaceFile, AFileWithoutWriteAccessIsLeftAlone) {
  TestFolder folder;
  folder.write("f", "old");
  fs::permissions(folder.path() / "f", fs::perms::owner_read);
  if (access(folder.file("f").c_str(), W_OK) == 0) GTEST_SKIP() << "this user writes any file";
  EXPECT_FALSE(replace_file(folder.file("f").c_str(), "new"));
  EXPECT_EQ(folder.read("f"), "old");
}

TEST(ReplaceFile, InAReadOnlyFolderNothingIsWrittenAndTheOldContentStays) {
  TestFolder folder;
  folder.write("f", "old content");
  ReadOnlyFolder read_only(folder.path());
  if (!read_only.holds()) GTEST_SKIP() << "this folder cannot be made read-only";
  EXPECT_FALSE(replace_file(folder.file("f").c_str(), "new"));
  EXPECT_EQ(folder.read("f"), "old content");
  EXPECT_FALSE(replace_file(folder.file("g").c_str(), "new"));
  EXPECT_EQ(entries(folder.path()), 1u);
}

// Another user, for files that are not ours: only root can make them.
constexpr uid_t other_user = 65534;

void give_away(const TestFolder& folder, const char* name) {
  ASSERT_EQ(lchown(folder.file(name).c_str(), other_user, other_user), 0);
}

// The file "f" written through, or not, as it is set up: "t" is what the
// links lead to.
struct LinkCase {
  const char* name;
  bool written;
  bool needs_root;
  void (*make)(const TestFolder&);
};

const LinkCase link_cases[] = {
    {"own_link_to_own_file", true, false,
     [](const TestFolder& f) {
       f.write("t", "old");
       fs::create_symlink("t", f.path() / "f");
     }},
    {"own_links_in_a_row_to_own_file_elsewhere", true, false,
     [](const TestFolder& f) {
       f.write("elsewhere/t", "old");
       fs::create_symlink(f.path() / "elsewhere/t", f.path() / "m");
       fs::create_symlink("m", f.path() / "f");
     }},
    {"anothers_link_to_own_file", false, true,
     [](const TestFolder& f) {
       f.write("t", "old");
       fs::create_symlink("t", f.path() / "f");
       give_away(f, "f");
     }},
    {"own_link_to_anothers_file", false, true,
     [](const TestFolder& f) {
       f.write("t", "old");
       give_away(f, "t");
       fs::create_symlink("t", f.path() / "f");
     }},
    {"own_link_to_anothers_link_to_own_file", false, true,
     [](const TestFolder& f) {
       f.write("t", "old");
       fs::create_symlink("t", f.path() / "m");
       give_away(f, "m");
       fs::create_symlink("m", f.path() / "f");
     }},
    {"own_link_to_a_folder", false, false,
     [](const TestFolder& f) {
       fs::create_directory(f.path() / "t");
       fs::create_symlink("t", f.path() / "f");
     }},
    {"own_link_to_nothing", false, false,
     [](const TestFolder& f) { fs::create_symlink("t", f.path() / "f"); }},
    {"own_link_to_itself", false, false,
     [](const TestFolder& f) { fs::create_symlink("f", f.path() / "f"); }},
};

// What a folder holds, by name, kind, owner and content (links not followed).
std::string snapshot(const TestFolder& folder) {
  std::string shown;
  std::vector<fs::path> folders = {{}};
  while (!folders.empty()) {
    fs::path under = folders.back();
    folders.pop_back();
    for (const auto& entry : fs::directory_iterator(folder.path() / under)) {
      struct stat info {};
      lstat(entry.path().c_str(), &info);
      fs::path name = under / entry.path().filename();
      shown +=
          name.string() + " " + std::to_string(info.st_mode & S_IFMT) + " " + std::to_string(info.st_uid);
      if (S_ISREG(info.st_mode)) shown += " " + folder.read(name);
      shown += "\n";
      if (S_ISDIR(info.st_mode)) folders.push_back(name);
    }
  }
  return shown;
}

using Write = bool (*)(const char*, const std::string&);

class WriteThroughLink : public testing::TestWithParam<std::tuple<LinkCase, Write>> {};

TEST_P(WriteThroughLink, OnlyOurOwnLinkToOurOwnRegularFile) {
  const auto& [c, write] = GetParam();
  if (c.needs_root && geteuid() != 0) GTEST_SKIP() << "only root can make another's file";
  TestFolder folder;
  c.make(folder);
  const std::string before = snapshot(folder);
  EXPECT_EQ(write(folder.file("f").c_str(), "new"), c.written);
  EXPECT_TRUE(fs::is_symlink(folder.path() / "f"));
  if (c.written) {
    std::string expected = write == replace_file ? "new" : "oldnew";
    EXPECT_EQ(folder.read(fs::canonical(folder.path() / "f").string()), expected);
  } else {
    EXPECT_EQ(snapshot(folder), before);
  }
}

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Cases, WriteThroughLink,
                         testing::Combine(testing::ValuesIn(link_cases),
                                          testing::Values(replace_file, append_to_file)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) +
                                  (std::get<1>(test.param) == replace_file ? "_replaced" : "_appended");
                         });

// Root writing a user's file leaves it theirs.
TEST(ReplaceFile, AnothersFileWeMayWriteStaysTheirs) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make another's file";
  TestFolder folder;
  folder.write("f", "old");
  give_away(folder, "f");
  fs::permissions(folder.path() / "f", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(replace_file(folder.file("f").c_str(), "new"));
  struct stat info {};
  ASSERT_EQ(stat(folder.file("f").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, other_user);
  EXPECT_EQ(info.st_gid, other_user);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(folder.read("f"), "new");
}

void age(const TestFolder& folder, const char* name, std::chrono::minutes by) {
  fs::last_write_time(folder.path() / name, fs::file_time_type::clock::now() - by);
}

// A write killed before its rename leaves its file beside the old one; the
// next write of that file removes it once no write can still be going on.
TEST(ReplaceFile, RemovesOurOwnTemporaryFilesOfKilledWritesOnceTheyAreOld) {
  TestFolder folder;
  folder.write("f", "old");
  // Ours: the marker, then 16 lower-case letters and digits. The others are
  // look-alikes a user may have named so: a tail too short or too long, or
  // of other characters, another marker, another file's.
  const std::string ours = "f.kelvra-tmp-ab3xyz0123456789";
  for (const std::string& name :
       {ours, std::string("f.kelvra-tmp-q000000000000000"), std::string("f.kelvra-backup"),
        std::string("f.kelvra-tmp-backup"), std::string("f.kelvra-tmp-ab3xyz01234567890"),
        std::string("f.kelvra-tmp-AB3XYZ0123456789"), std::string("f.backup"),
        std::string("g.kelvra-tmp-ab3xyz0123456789")}) {
    folder.write(name, "left");
    age(folder, name.c_str(), std::chrono::minutes(6));
  }
  folder.write("f.kelvra-tmp-young00young00yo", "a write going on");
  age(folder, "f.kelvra-tmp-young00young00yo", std::chrono::minutes(4));
  fs::create_directory(folder.path() / "f.kelvra-tmp-folder0000folder");
  age(folder, "f.kelvra-tmp-folder0000folder", std::chrono::minutes(6));
  ASSERT_TRUE(replace_file(folder.file("f").c_str(), "new"));
  EXPECT_EQ(folder.names(),
            (std::vector<std::string>{"f", "f.backup", "f.kelvra-backup", "f.kelvra-tmp-AB3XYZ0123456789",
                                      "f.kelvra-tmp-ab3xyz01234567890", "f.kelvra-tmp-backup",
                                      "f.kelvra-tmp-folder0000folder", "f.kelvra-tmp-young00young00yo",
                                      "g.kelvra-tmp-ab3xyz0123456789"}));
}

TEST(CreateNewFile, MakesAnEmptyFileAndNothingWhereAnythingHoldsTheName) {
  TestFolder folder;
  EXPECT_TRUE(create_new_file(folder.file("new").c_str()));
  EXPECT_TRUE(fs::is_regular_file(folder.path() / "new"));
  EXPECT_EQ(folder.read("new"), "");
  folder.write("old", "kept");
  fs::create_symlink("made-through-link", folder.path() / "dangling");
  fs::create_symlink("old", folder.path() / "link");
  for (const char* name : {"old", "dangling", "link"})
    EXPECT_FALSE(create_new_file(folder.file(name).c_str())) << name;
  EXPECT_EQ(folder.read("old"), "kept");
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() / "made-through-link")));
}

}  // namespace
