// Our profile functions against the system's, in the same Windows process:
// every file below is asked every question, and both must answer alike.
// Writes are compared by what both functions then read back, since the
// system rewrites a file in its own layout where ours keeps every other
// line as it was (and replaces the file in one step).

#include "platform/profile.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct File {
  const char* name;
  const char* content;  // nullptr: no file
};

const File files[] = {
    {"plain", "[S]\nk=v\n"},
    {"crlf", "[S]\r\nk=v\r\nj=w\r\n"},
    {"no_file", nullptr},
    {"other_section", "[T]\nk=v\n"},
    {"empty_value", "[S]\nk=\n"},
    {"case", "[sEcT]\nKeY=v\n"},
    {"blanks", "  [ S ] junk\n \t k \t=  v w \t\n"},
    {"double_quotes", "[S]\nk=\"v \"\n"},
    {"single_quotes", "[S]\nk='v'\n"},
    {"mismatched_quotes", "[S]\nk=\"v'\n"},
    {"two_pairs", "[S]\nk=\"\"v\"\"\n"},
    {"duplicate_key", "[S]\nk=1\nK=2\n"},
    {"duplicate_section", "[S]\na=1\n[S]\nk=2\n"},
    {"comment", "[S]\n;k=1\nk=2\n"},
    {"no_equals", "[S]\nk\nj=1\n"},
    {"key_before_section", "k=1\n[S]\nj=2\n"},
    {"equals_in_value", "[S]\nk=a=b\n"},
    {"blank_lines", "\n\n[S]\n\n\nk=v"},
    {"long_value", "[S]\nk=abcdefghijklmnopqrstuvwxyz\n"},
    {"empty_section_then_key", "[S]\n[T]\nk=v\n"},
    {"chinese_value", "[S]\nk=\xD6\xD0\xCE\xC4\nj=a\xD6\xD0\n"},
    {"chinese_names", "[\xD6\xD0X]\n\xCE\xC4K=v\n"},
    {"trail_bracket", "[\x81\x5D]\nk=v\n"},
    {"trail_letter", "[\x81\x41]\n\x81\x41=v\n"},
    {"number", "[S]\nk=42A9\nj=-1\nn=4294967297\nq=\"12\"\nx=0x10\n"},
    {"language", "[Language]\r\nLanguage=10002\r\n"},
};

struct Question {
  const char* section;
  const char* key;
  const char* fallback;
  unsigned size;
};

const Question questions[] = {
    {"S", "k", "d", 50},
    {"S", "j", "d", 50},
    {"s", "K", "dflt", 50},
    {"Sect", "kEy", "d", 50},
    {"T", "k", "d", 50},
    {"S", ";k", "d", 50},
    {"S", "k", "d", 4},
    {"S", "k", "d", 2},
    {"S", "k", "ab  ", 50},
    {"S", "zz", "abcdef", 3},
    {"S", "n", "d", 50},
    {"S", "q", "d", 50},
    {"\xD6\xD0x", "\xCE\xC4k", "d", 50},
    {"\x81\x5D", "k", "d", 50},
    {"\x81\x61", "\x81\x61", "d", 50},
    {"\x81\x41", "\x81\x41", "d", 50},
    {"S", "j", "\xD6\xD0\xCE\xC4", 4},
    {"S", "j", "d", 3},
    {"Language", "Language", "10001", 6},
};

// Where Wine answers otherwise, and why; these are left out of the comparison.
struct Known {
  const char* file;  // nullptr: any file
  const char* section;
  const char* key;
  unsigned size;
  const char* why;
};

const Known known[] = {
    // A cut inside a double-byte text: Wine counts the lead byte it leaves
    // out and does not write it (its own A-to-W-to-A copy); ours stops
    // before the character, as the byte count says.
    {nullptr, "S", "j", 4, "default cut between characters"},
    {"chinese_value", "S", "k", 2, "value cut before a character"},
    {"chinese_value", "S", "k", 4, "value cut between characters"},
    {"chinese_value", "S", "j", 3, "value cut after a single byte"},
    // A quoted value cut by the buffer: Wine cuts first, then drops the
    // last byte kept whenever the closing quote would have fitted, losing
    // a byte of the value; ours removes the quotes first, then cuts.
    {"single_quotes", "S", "k", 2, "quoted value cut"},
    {"two_pairs", "S", "k", 4, "quoted value cut"},
    // Wine reads ";k=1" as the key ";k"; ours never finds a comment line.
    {"comment", "S", ";k", 50, "comment line as a key"},
};

bool is_known(const File& f, const Question& q) {
  for (const Known& k : known)
    if ((!k.file || std::strcmp(k.file, f.name) == 0) && std::strcmp(k.section, q.section) == 0 &&
        std::strcmp(k.key, q.key) == 0 && k.size == q.size)
      return true;
  return false;
}

std::string label(const File& f, const Question& q) {
  return std::string(f.name) + " [" + q.section + "] " + q.key + " (" + std::to_string(q.size) + ")";
}

TEST(ProfileAgainstSystem, EveryQuestionOfEveryFileHasTheSystemsAnswer) {
  TestFolder folder;
  for (const File& f : files) {
    std::string path = folder.file(std::string(f.name) + ".ini");
    if (f.content) folder.write(std::string(f.name) + ".ini", f.content);
    for (const Question& q : questions) {
      if (is_known(f, q)) continue;
      char ours[64], theirs[64];
      std::memset(ours, 'X', sizeof ours);
      std::memset(theirs, 'X', sizeof theirs);
      unsigned n = profile_get_string(q.section, q.key, q.fallback, ours, q.size, path.c_str());
      DWORD m = GetPrivateProfileStringA(q.section, q.key, q.fallback, theirs, q.size, path.c_str());
      EXPECT_STREQ(ours, theirs) << label(f, q);
      EXPECT_EQ(n, m) << label(f, q);
      EXPECT_EQ(profile_get_int(q.section, q.key, 7, path.c_str()),
                static_cast<int>(GetPrivateProfileIntA(q.section, q.key, 7, path.c_str())))
          << label(f, q);
    }
  }
}

struct Write {
  const char* section;
  const char* key;
  const char* value;
};

const Write writes[] = {
    {"S", "k", "new"},
    {"s", "K", "case"},
    {"T", "k", "v"},
    {"New", "n", "1"},
    {"S", "j", "\xD6\xD0\xCE\xC4"},
    {"\xD6\xD0X", "\xCE\xC4k", "x"},
    {"S", "k", ""},
};

TEST(ProfileAgainstSystem, WritesReadBackAlike) {
  TestFolder folder;
  int made = 0;
  for (const File& f : files) {
    // Wine takes a line without "=" for the key with no value, and writes
    // over it; ours leaves such a line alone and adds the key.
    if (std::strcmp(f.name, "no_equals") == 0) continue;
    for (const Write& w : writes) {
      // Fresh names every time: the system keeps the files it read.
      std::string ours = folder.file("o" + std::to_string(made) + ".ini");
      std::string theirs = folder.file("t" + std::to_string(made++) + ".ini");
      if (f.content) {
        folder.write(ours.substr(ours.rfind('\\') + 1), f.content);
        folder.write(theirs.substr(theirs.rfind('\\') + 1), f.content);
      }
      ASSERT_TRUE(profile_write_string(w.section, w.key, w.value, ours.c_str()));
      ASSERT_TRUE(WritePrivateProfileStringA(w.section, w.key, w.value, theirs.c_str()));
      WritePrivateProfileStringA(nullptr, nullptr, nullptr, theirs.c_str());  // written out now
      for (const Question& q : questions) {
        if (is_known(f, q)) continue;
        char a[64], b[64];
        GetPrivateProfileStringA(q.section, q.key, q.fallback, a, q.size, ours.c_str());
        GetPrivateProfileStringA(q.section, q.key, q.fallback, b, q.size, theirs.c_str());
        EXPECT_STREQ(a, b) << f.name << " after [" << w.section << "] " << w.key << "=" << w.value << ": "
                           << label(f, q);
      }
    }
  }
}

}  // namespace
