// A profile file read once gives what the lookups on the file give, and the
// localized texts read a text file again only when it has changed.

#include "console_screen.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "screen/texts.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace {

// Random files of the pieces the rules turn on: brackets, "=", comments,
// blanks, quotes, every line end, names in both cases, NUL and CP936 lead
// bytes; now and then a line longer than the reader's head.
std::string random_profile(std::mt19937& random) {
  using namespace std::string_view_literals;
  static const std::string_view pieces[] = {"["sv,  "]"sv,    "="sv,        ";"sv, " "sv, "\t"sv, "\r"sv,
                                            "\n"sv, "\r\n"sv, "\n\n"sv,     "S"sv, "s"sv, "T"sv,  "k"sv,
                                            "K"sv,  "1"sv,    "12"sv,       "-"sv, "+"sv, "\""sv, "'"sv,
                                            "\0"sv, "\xD6"sv, "\xD6\xD0"sv, "v"sv};
  std::string text;
  int count = static_cast<int>(random() % 120);
  for (int i = 0; i < count; ++i) {
    text += pieces[random() % std::size(pieces)];
    if (random() % 400 == 0) text += std::string(70000, random() % 2 ? 'k' : ' ');
  }
  return text;
}

TEST(ProfileText, GivesWhatTheFileLookupsGive) {
  TestFolder folder;
  const std::string path = folder.file("t.ini");
  const char* const sections[] = {"S", "s", "T", "", "[S]"};
  const char* const keys[] = {"k", "K", "1", "12", "", "v"};
  std::mt19937 random(17);
  for (int round = 0; round < 400; ++round) {
    folder.write("t.ini", random_profile(random));
    ProfileText text;
    ASSERT_TRUE(text.read(path.c_str()));
    for (const char* section : sections) {
      for (const char* key : keys) {
        for (unsigned size : {250u, 3u, 1u}) {
          char expected[250], got[250];
          unsigned n = profile_get_string(section, key, "d ", expected, size, path.c_str());
          ASSERT_EQ(text.get_string(section, key, "d ", got, size), n) << round;
          ASSERT_EQ(std::string(got, n), std::string(expected, n)) << round;
        }
        ASSERT_EQ(text.get_int(section, key, 7), profile_get_int(section, key, 7, path.c_str())) << round;
      }
    }
  }
}

// A file too large to keep is searched on disk, with the same results.
TEST(ProfileText, SearchesALargeFileOnDisk) {
  TestFolder folder;
  folder.write("t.ini", "[S]\nk=first\n" + std::string(ProfileText::kept_size, '\n') + "[T]\nk=2\n");
  ProfileText text;
  ASSERT_TRUE(text.read(folder.file("t.ini").c_str()));
  char out[250];
  text.get_string("S", "k", "", out, sizeof out);
  EXPECT_STREQ(out, "first");
  EXPECT_EQ(text.get_int("T", "k", 0), 2);
  EXPECT_FALSE(text.read(folder.file("missing.ini").c_str()));
}

// Bytes this process has read from files so far, or -1 where the system
// does not tell.
long long bytes_read() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long long value = -1;
  while (io >> name >> value)
    if (name == "rchar:") return value;
  return -1;
}

// The file clock three seconds on: files written now are judged as if the
// test had waited past the coarsest file clock.
FileTime three_seconds_on() {
  return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now() +
                                                                std::chrono::seconds(3));
}

class TextLookups : public ConsoleScreen {
protected:
  void TearDown() override {
    file_clock_replace(nullptr);
    ConsoleScreen::TearDown();
  }
};

// A key read: the moment a user may have changed a file.
void next_key() {
  console_use_strings("k");
  con_getch();
}

// The kept copy is checked against the file after each key or line read, and
// read again when the file has changed.
TEST_F(TextLookups, ReadAFileOnceAndAgainWhenItChanges) {
  namespace fs = std::filesystem;
  const std::string filler = std::string(20000, ';') + "\n";
  fs::path file = fs::current_path() / "eng.kvl";
  std::ofstream(file, std::ios::binary) << filler << "[Prim]\n3019=Old\n";
  // File times are trusted only when older than the coarsest file clock: a
  // file written a minute ago, judged three seconds on (its time of change
  // is the time it was set back).
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(1));
  file_clock_replace(three_seconds_on);
  print_text(language_english, 3019, "Prim");
  EXPECT_EQ(output(), "Old");

  long long before = bytes_read();
  print_text(language_english, 3019, "Prim");
  long long after = bytes_read();
  EXPECT_EQ(output(), "Old");
  if (before >= 0) {
    EXPECT_LT(after - before, 1000) << "the unchanged file was read again";
  }

  // The same size, written in place: seen once a key has been read.
  std::ofstream(file, std::ios::binary) << filler << "[Prim]\n3019=New\n";
  print_text(language_english, 3019, "Prim");
  EXPECT_EQ(output(), "Old");
  next_key();
  print_text(language_english, 3019, "Prim");
  EXPECT_EQ(output(), "New");

  // Another file of the same size and time put in its place.
  auto time = fs::last_write_time(file);
  std::ofstream(fs::current_path() / "next", std::ios::binary) << filler << "[Prim]\n3019=Two\n";
  fs::last_write_time(fs::current_path() / "next", time);
  fs::rename(fs::current_path() / "next", file);
  next_key();
  print_text(language_english, 3019, "Prim");
  EXPECT_EQ(output(), "Two");

  fs::remove(file);
  next_key();
  EXPECT_EQ(print_text(language_english, 3019, "Prim"), 0);
  EXPECT_EQ(output(), "");
}

// The path of a language's file is built once; a folder renamed while the
// program runs is followed to its new name.
TEST_F(TextLookups, AreFoundAfterTheFolderIsRenamed) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::current_path();
  std::ofstream(folder / "eng.kvl", std::ios::binary) << "[Prim]\n3019=Here\n";
  print_text(language_english, 3019, "Prim");
  EXPECT_EQ(output(), "Here");
  const fs::path moved = folder.string() + "-moved";
  fs::rename(folder, moved);
  next_key();
  EXPECT_EQ(print_text(language_english, 3019, "Prim"), 1);
  EXPECT_EQ(output(), "Here");
  fs::rename(moved, folder);
}

// A file changed within the last two seconds may change again and keep its
// stamp, so it is read again after every key until its times are older.
TEST_F(TextLookups, AFreshFileIsReadAgainAfterEveryKeyUntilItSettles) {
  if (bytes_read() < 0) GTEST_SKIP() << "the system does not tell the bytes read";
  const std::string filler = std::string(20000, ';') + "\n";
  std::ofstream(std::filesystem::current_path() / "eng.kvl", std::ios::binary)
      << filler << "[Prim]\n3019=Old\n";
  auto read_at_next_key = [] {
    next_key();
    long long before = bytes_read();
    print_text(language_english, 3019, "Prim");
    EXPECT_EQ(output(), "Old");
    return bytes_read() - before;
  };
  EXPECT_GT(read_at_next_key(), 20000) << "read at first";
  EXPECT_GT(read_at_next_key(), 20000) << "a fresh file was taken for its kept copy";
  file_clock_replace(three_seconds_on);
  EXPECT_GT(read_at_next_key(), 20000) << "the copy kept while it was fresh";
  EXPECT_LT(read_at_next_key(), 1000) << "a settled file was read again";
}

}  // namespace
