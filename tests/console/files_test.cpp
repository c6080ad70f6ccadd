// Replacing a file in one step, and the cases where it must not be replaced.

#include "platform/files.h"
#include "support/read_only_folder.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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
  EXPECT_EQ(fs::status(folder.path() / "f").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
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

TEST(ReplaceFile, ALinkStaysAndItsFileIsReplaced) {
  TestFolder folder;
  folder.write("real", "old");
  fs::create_symlink("real", folder.path() / "link");
  ASSERT_TRUE(replace_file(folder.file("link").c_str(), "new"));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "link"));
  EXPECT_EQ(folder.read("real"), "new");
}

TEST(ReplaceFile, InAReadOnlyFolderOnlyAnExistingWritableFileIsWritten) {
  TestFolder folder;
  folder.write("f", "old content");
  ReadOnlyFolder read_only(folder.path());
  if (!read_only.holds()) GTEST_SKIP() << "this folder cannot be made read-only";
  EXPECT_TRUE(replace_file(folder.file("f").c_str(), "new"));
  EXPECT_EQ(folder.read("f"), "new");
  EXPECT_FALSE(replace_file(folder.file("g").c_str(), "new"));
  EXPECT_EQ(entries(folder.path()), 1u);
}

}  // namespace
