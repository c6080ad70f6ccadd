// Profile files: each case is a file, one call and the result Windows gives.

#include "platform/profile.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>

namespace {

struct GetCase {
  const char* name;
  const char* content;  // nullptr: no file
  const char* section;
  const char* key;
  const char* fallback;
  unsigned size;
  const char* expected;
};

class ProfileGetString : public testing::TestWithParam<GetCase> {};

TEST_P(ProfileGetString, GivesWindowsResult) {
  const GetCase& c = GetParam();
  TestFolder folder;
  if (c.content) folder.write("t.ini", c.content);
  char out[300];
  std::memset(out, 'X', sizeof out);
  unsigned n = profile_get_string(c.section, c.key, c.fallback, out, c.size, folder.file("t.ini").c_str());
  EXPECT_STREQ(out, c.expected);
  EXPECT_EQ(n, std::strlen(c.expected));
}

const GetCase get_cases[] = {
    {"plain", "[S]\nk=v\n", "S", "k", "d", 50, "v"},
    {"crlf", "[S]\r\nk=v\r\n", "S", "k", "d", 50, "v"},
    {"lone_cr", "[S]\rk=v\rj=w", "S", "j", "d", 50, "w"},
    {"no_file", nullptr, "S", "k", "dflt", 50, "dflt"},
    {"no_section", "[T]\nk=v\n", "S", "k", "dflt", 50, "dflt"},
    {"no_key", "[S]\nj=v\n", "S", "k", "dflt", 50, "dflt"},
    {"empty_value_is_not_missing", "[S]\nk=\n", "S", "k", "dflt", 50, ""},
    {"case_insensitive", "[sEcT]\nKeY=v\n", "Sect", "kEy", "d", 50, "v"},
    {"trimmed", "  [ S ] junk\n \t k \t=  v w \t\n", "S", "k", "d", 50, "v w"},
    {"quotes_removed", "[S]\nk=\"v \"\n", "S", "k", "d", 50, "v "},
    {"single_quotes_removed", "[S]\nk='v'\n", "S", "k", "d", 50, "v"},
    {"mismatched_quotes_stay", "[S]\nk=\"v'\n", "S", "k", "d", 50, "\"v'"},
    {"one_pair_only", "[S]\nk=\"\"v\"\"\n", "S", "k", "d", 50, "\"v\""},
    {"first_duplicate_key_wins", "[S]\nk=1\nK=2\n", "S", "k", "d", 50, "1"},
    {"first_duplicate_section_only", "[S]\na=1\n[S]\nk=2\n", "S", "k", "d", 50, "d"},
    {"comment_never_found", "[S]\n;k=1\n", "S", ";k", "d", 50, "d"},
    {"line_without_equals_is_no_key", "[S]\nk\n", "S", "k", "d", 50, "d"},
    {"key_before_any_section", "k=1\n[S]\n", "S", "k", "d", 50, "d"},
    {"split_at_first_equals", "[S]\nk=a=b\n", "S", "k", "d", 50, "a=b"},
    {"blank_lines_ignored", "\n\n[S]\n\n\nk=v", "S", "k", "d", 50, "v"},
    {"value_cut_to_buffer", "[S]\nk=abcdef\n", "S", "k", "d", 4, "abc"},
    {"default_trailing_blanks_removed", "", "S", "k", "ab  ", 50, "ab"},
    {"default_cut_to_buffer", "", "S", "k", "abcdef", 3, "ab"},
    {"section_ends_at_next", "[S]\n[T]\nk=v\n", "S", "k", "d", 50, "d"},
    // Names and values as CP936 text: a lead byte and its trail byte are one
    // character.
    {"trail_bracket_does_not_end_the_section", "[\x81\x5D]\nk=v\n", "\x81\x5D", "k", "d", 50, "v"},
    {"section_is_not_its_lead_byte", "[\x81\x5D]\nk=v\n", "\x81", "k", "d", 50, "d"},
    {"trail_bytes_keep_case_in_sections", "[\x81\x41]\nk=v\n", "\x81\x61", "k", "d", 50, "d"},
    {"trail_bytes_keep_case_in_keys", "[S]\n\x81\x41=v\n", "S", "\x81\x61", "d", 50, "d"},
    {"letters_after_double_bytes_fold", "[\x81\x41X]\n\xD6\xD0K=v\n", "\x81\x41x", "\xD6\xD0k", "d", 50, "v"},
    {"value_cut_before_a_character", "[S]\nk=\xD6\xD0\xCE\xC4\n", "S", "k", "d", 2, ""},
    {"value_cut_between_characters", "[S]\nk=\xD6\xD0\xCE\xC4\n", "S", "k", "d", 4, "\xD6\xD0"},
    {"value_cut_after_a_single_byte", "[S]\nk=a\xD6\xD0\n", "S", "k", "d", 3, "a"},
    {"lone_lead_byte_is_a_character",
     "[S]\nk=\xD6"
     "0\xD6\n",
     "S", "k", "d", 3,
     "\xD6"
     "0"},
    {"default_cut_between_characters", "", "S", "k", "\xD6\xD0\xCE\xC4", 4, "\xD6\xD0"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProfileGetString, testing::ValuesIn(get_cases),
                         [](const auto& test) { return std::string(test.param.name); });

struct IntCase {
  const char* name;
  const char* content;
  int expected;
};

class ProfileGetInt : public testing::TestWithParam<IntCase> {};

TEST_P(ProfileGetInt, GivesWindowsResult) {
  TestFolder folder;
  if (GetParam().content) folder.write("t.ini", GetParam().content);
  EXPECT_EQ(profile_get_int("S", "k", 7, folder.file("t.ini").c_str()), GetParam().expected);
}

const IntCase int_cases[] = {
    {"number", "[S]\nk=42\n", 42},
    {"trailing_letters", "[S]\nk=42A9\n", 42},
    {"leading_letter", "[S]\nk=B42\n", 0},
    {"negative", "[S]\nk=-1\n", -1},
    {"wraps_modulo_2_32", "[S]\nk=4294967297\n", 1},
    {"empty_value", "[S]\nk=\n", 7},
    {"missing_key", "[S]\nj=1\n", 7},
    {"missing_file", nullptr, 7},
    {"quoted", "[S]\nk=\"12\"\n", 12},
    // Decimal only: a base prefix is where the number ends.
    {"hex_prefix_not_read", "[S]\nk=0x10\n", 0},
    {"octal_prefix_not_read", "[S]\nk=0o17\n", 0},
    {"binary_prefix_not_read", "[S]\nk=-0b101\n", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProfileGetInt, testing::ValuesIn(int_cases),
                         [](const auto& test) { return std::string(test.param.name); });

struct WriteCase {
  const char* name;
  const char* before;  // nullptr: no file
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

class ProfileWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, KeepsOtherLines) {
  const WriteCase& c = GetParam();
  TestFolder folder;
  if (c.before) folder.write("t.ini", c.before);
  ASSERT_TRUE(profile_write_string(c.section, c.key, c.value, folder.file("t.ini").c_str()));
  EXPECT_EQ(folder.read("t.ini"), c.after);
}

const WriteCase write_cases[] = {
    {"creates_file", nullptr, "S", "k", "v", "[S]\r\nk=v\r\n"},
    {"replaces_in_place_keeping_spelling", "; c\n[s]\n  KEY = old \nz=1\n", "S", "key", "new",
     "; c\n[s]\nKEY=new\nz=1\n"},
    {"new_key_after_last_key_line", "[S]\na=1\n\n; note\n[T]\nb=2\n", "S", "k", "v",
     "[S]\na=1\nk=v\n\n; note\n[T]\nb=2\n"},
    {"new_key_in_empty_section", "[S]\n[T]\n", "S", "k", "v", "[S]\nk=v\n[T]\n"},
    {"new_section_appended", "[T]\r\nb=2\r\n", "S", "k", "v", "[T]\r\nb=2\r\n[S]\r\nk=v\r\n"},
    {"last_line_without_end", "[S]\na=1", "S", "k", "v", "[S]\na=1\nk=v\n"},
    {"first_duplicate_section", "[S]\na=1\n[S]\nb=2\n", "S", "b", "v", "[S]\na=1\nb=v\n[S]\nb=2\n"},
    {"comment_is_not_the_key", "[S]\n;k=1\n", "S", "k", "v", "[S]\nk=v\n;k=1\n"},
    {"section_with_trail_bracket_found", "[\x81\x5D]\r\nk=1\r\n", "\x81\x5D", "k", "2",
     "[\x81\x5D]\r\nk=2\r\n"},
    {"trail_bytes_keep_case_in_sections", "[\x81\x41]\nk=1\n", "\x81\x61", "k", "2",
     "[\x81\x41]\nk=1\n[\x81\x61]\nk=2\n"},
    {"trail_bytes_keep_case_in_keys", "[S]\n\x81\x41=1\n", "S", "\x81\x61", "2",
     "[S]\n\x81\x41=1\n\x81\x61=2\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWrite, testing::ValuesIn(write_cases),
                         [](const auto& test) { return std::string(test.param.name); });

// Several keys at once give the file that writing them one by one gives.
TEST_P(ProfileWrite, SeveralKeysAtOnceAsOneByOne) {
  const WriteCase& c = GetParam();
  TestFolder folder;
  if (c.before) {
    folder.write("one.ini", c.before);
    folder.write("all.ini", c.before);
  }
  for (const char* key : {c.key, "Other", c.key}) {
    ASSERT_TRUE(profile_write_string(c.section, key, key, folder.file("one.ini").c_str()));
  }
  ASSERT_TRUE(profile_write_strings(c.section, {{c.key, c.key}, {"Other", "Other"}, {c.key, c.key}},
                                    folder.file("all.ini").c_str()));
  EXPECT_EQ(folder.read("all.ini"), folder.read("one.ini"));
}

TEST(ProfileWriteFailure, MissingFolderIsAFailureAndCreatesNothing) {
  TestFolder folder;
  EXPECT_FALSE(profile_write_string("S", "k", "v", folder.file("no/t.ini").c_str()));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "no"));
}

TEST(ProfileWriteFailure, AFileThatCannotBeReadIsLeftAsItWas) {
  TestFolder folder;
  folder.write("t.ini", "[S]\na=1\n");
  std::filesystem::permissions(folder.path() / "t.ini", std::filesystem::perms::owner_write);
  if (std::FILE* f = std::fopen(folder.file("t.ini").c_str(), "rb")) {
    std::fclose(f);
    GTEST_SKIP() << "this user reads files whatever their permissions";
  }
  EXPECT_FALSE(profile_write_string("S", "k", "v", folder.file("t.ini").c_str()));
  std::filesystem::permissions(folder.path() / "t.ini", std::filesystem::perms::owner_all);
  EXPECT_EQ(folder.read("t.ini"), "[S]\na=1\n");
}

// A write that fails half-way, here at a file-size limit below the new
// content (its signal ignored, so the write call fails instead), removes
// the file it was writing and leaves the old one as it was.
TEST(ProfileWriteFailure, LeavesNoTemporaryFileBehind) {
  TestFolder folder;
  folder.write("t.ini", "[S]\nk=1\n");
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit low = old_limit;
  low.rlim_cur = 4096;
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
  bool written = profile_write_string("S", "k", std::string(8192, 'v').c_str(), folder.file("t.ini").c_str());
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(written);
  EXPECT_EQ(folder.read("t.ini"), "[S]\nk=1\n");
  auto entries = std::filesystem::directory_iterator(folder.path());
  EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);
}

}  // namespace

namespace {

long peak_memory_kb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// 100 MB of empty lines, then the section: every line must be read through,
// and none of them may cost memory of its own.
TEST(ProfileHugeFile, IsReadAndWrittenInMemoryOfItsOwnSize) {
  TestFolder folder;
  std::string content = "[T]\n" + std::string(100'000'000, '\n') + "[S]\nk=1\n";
  folder.write("t.ini", content);
  long before = peak_memory_kb();
  const std::string path = folder.file("t.ini");
  char out[8];
  EXPECT_EQ(profile_get_string("S", "k", "d", out, sizeof out, path.c_str()), 1u);
  EXPECT_STREQ(out, "1");
  ASSERT_TRUE(profile_write_string("S", "k", "2", path.c_str()));
  content.replace(content.size() - 2, 1, "2");
  EXPECT_EQ(folder.read("t.ini"), content);
  EXPECT_LT(peak_memory_kb() - before, 400'000);
}

}  // namespace

namespace {

struct LongLineCase {
  const char* name;
  std::string content;
  const char* expected;  // of S.k, "d" when not found
};

// Lines far longer than a read goes: those that cannot be the section or
// key are passed over, the others are read whole.
const std::string far(200'000, 'x');
const std::string blanks(200'000, ' ');
const LongLineCase long_line_cases[] = {
    {"long_value_read_whole", "[S]\nk=\"" + far + "\"\n", "xxxxxxx"},
    {"long_line_before_the_section", far + "\n[S]\nk=v\n", "v"},
    {"long_section_name_ends_the_section", "[S]\n[" + far + "\nk=v\n", "d"},
    {"long_section_name_is_not_the_section", "[" + far + "]\n[S]\nk=v\n", "v"},
    {"long_key_is_not_the_key", "[S]\n" + far + "=1\nk=v\n", "v"},
    {"long_comment", "[S]\n;" + far + "\nk=v\n", "v"},
    {"blanks_around_the_key", "[S]\nk" + blanks + "=v\n", "v"},
    {"blanks_in_the_section_line", "[" + blanks + "S" + blanks + "]\nk=v\n", "v"},
    {"blanks_before_a_line", "[S]\n" + blanks + "k=v\n", "v"},
    {"nul_bytes", "[S]\n" + std::string(200'000, '\0') + "\nk=v\n", "v"},
};

class ProfileLongLines : public testing::TestWithParam<LongLineCase> {};

TEST_P(ProfileLongLines, GiveWhatShortOnesGive) {
  TestFolder folder;
  folder.write("t.ini", GetParam().content);
  char out[8];
  profile_get_string("S", "k", "d", out, sizeof out, folder.file("t.ini").c_str());
  EXPECT_STREQ(out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileLongLines, testing::ValuesIn(long_line_cases),
                         [](const auto& test) { return std::string(test.param.name); });

// A section name longer than a line's head is matched whole: found when
// its "]" comes after the head, and not matched by its first part.
TEST(ProfileLongLines, LongSectionNamesMatchWhole) {
  TestFolder folder;
  const std::string name(70'000, 'n');
  const std::string first_part(65'535, 'n');
  folder.write("t.ini", "[" + name + "]" + far + "\nk=v\n");
  char out[8];
  profile_get_string(name.c_str(), "k", "d", out, sizeof out, folder.file("t.ini").c_str());
  EXPECT_STREQ(out, "v");
  profile_get_string(first_part.c_str(), "k", "d", out, sizeof out, folder.file("t.ini").c_str());
  EXPECT_STREQ(out, "d");
}

// Line ends on and around the edges where the file is read on and a long
// line is cut.
TEST(ProfileLongLines, LineEndsOnAndAroundTheReadEdges) {
  TestFolder folder;
  const std::string head = "[S]\n";
  for (std::size_t edge : {65536u, 131072u, 196608u}) {
    for (std::size_t at = edge - 3; at <= edge + 3; ++at) {  // the line end's offset
      for (const char* end : {"\n", "\r", "\r\n"}) {
        folder.write("t.ini", head + std::string(at - head.size(), 'x') + end + "k=v" + end);
        char out[8];
        profile_get_string("S", "k", "d", out, sizeof out, folder.file("t.ini").c_str());
        EXPECT_STREQ(out, "v") << at << " " << std::strlen(end);
      }
    }
  }
}

}  // namespace
