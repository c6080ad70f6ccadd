// The text files staged beside the program: every text of the system is
// there in each language, readable as CP936 and within the lookup's limits.

#include "platform/profile.h"
#include "shell/menu.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Section {
  const char* name;
  std::vector<int> numbers;
};

std::vector<int> span(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Every text number of the system by section; the menu lines are checked
// apart, since their count is itself a text.
const std::vector<Section> sections = {
    {"Menu", {2013, 2014, 2015}},
    {"About", span(2020, 2028)},
    {"Plin", join(span(2029, 2031), span(2063, 2073))},
    {"Help", {2032, 2033}},
    {"Updt", {2034, 2035}},
    {"File", join(span(2036, 2040), span(2042, 2047))},
    {"Tips", span(2048, 2062)},
    {"Conv", {3010, 3068}},
    {"Rema", {3011, 3012, 3013, 3014, 3024, 3035, 3036, 3084, 3090}},
    {"Eqrt", join(span(3015, 3018), span(3085, 3087))},
    {"Prim", span(3019, 3023)},
    {"Test", join(span(3025, 3034), {3079, 3081, 3083})},
    {"Rand", span(3037, 3043)},
    {"Pdiv", span(3044, 3046)},
    {"Pyno", {3047, 3048}},
    {"MaCD", span(3049, 3052)},
    {"Divi", {3053, 3054}},
    {"MiCM", {3055, 3056}},
    {"Masq", {3057, 3058}},
    {"Tfun", span(3059, 3066)},
    {"Fact", {3067, 3082}},
    {"Stat", join(span(3069, 3078), {3080, 3088, 3089})},
    {"Input", span(4001, 4008)},
};

const char missing[] = "\x01missing";

std::string staged(const char* name) { return std::string(KELVRA_RUN_DIR) + "/" + name; }

// The whole value, longer than any limit so that a long one shows.
std::string value_of(const std::string& path, const char* section, int number) {
  char key[12];
  std::snprintf(key, sizeof key, "%d", number);
  char out[1024];
  profile_get_string(section, key, missing, out, sizeof out, path.c_str());
  return out;
}

bool decodes_as_cp936(const std::string& text) {
  iconv_t cd = iconv_open("UTF-8", "CP936");
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value.
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = text;
  char* in_ptr = in.data();
  size_t in_left = in.size();
  std::string out(in.size() * 4 + 4, '\0');
  char* out_ptr = out.data();
  size_t out_left = out.size();
  size_t result = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  return result != static_cast<size_t>(-1) && in_left == 0;
}

// A value that the lookup prints whole: present, not empty, valid CP936 and
// within the 249 bytes the lookup keeps.
void expect_usable(const std::string& path, const char* section, int number, size_t limit) {
  std::string text = value_of(path, section, number);
  SCOPED_TRACE(std::string(section) + " " + std::to_string(number));
  ASSERT_NE(text, missing);
  EXPECT_FALSE(text.empty());
  EXPECT_LE(text.size(), limit);
  EXPECT_TRUE(decodes_as_cp936(text)) << text;
}

class LanguageFile : public testing::TestWithParam<const char*> {
protected:
  std::string path = staged(GetParam());
};

TEST_P(LanguageFile, HoldsEveryTextOfTheSystem) {
  for (const Section& section : sections)
    for (int number : section.numbers) expect_usable(path, section.name, number, 249);
}

// Every text stands on one line of the 80-column console after its indent;
// a CP936 double-byte character is two columns wide, so bytes are columns.
TEST_P(LanguageFile, EveryTextFitsOneConsoleLine) {
  for (const Section& section : sections)
    for (int number : section.numbers)
      EXPECT_LE(value_of(path, section.name, number).size() + 1, 80u) << section.name << " " << number;
}

// The menu lines are 2016 on; 2020 belongs to "About", so at most four.
TEST_P(LanguageFile, MenuLinesFitTheConsoleAndNameEveryCommandKey) {
  int count = profile_get_int("Menu", "2013", 0, path.c_str());
  ASSERT_GE(count, 1);
  ASSERT_LE(count, 4);
  std::string menu;
  for (int number = 2016; number < 2016 + count; ++number) {
    expect_usable(path, "Menu", number, 249);
    std::string line = value_of(path, "Menu", number);
    // A CP936 double-byte character is two columns wide, so bytes are
    // columns; the line follows a one-blank indent in 80 columns.
    EXPECT_LE(line.size() + 1, 80u) << line;
    menu += " " + line;
  }
  for (const MenuKey& entry : menu_keys()) {
    std::string ascii = std::string(" ") + entry.key + ":";
    std::string wide = std::string(" ") + entry.key + "\xA3\xBA";  // full-width colon
    EXPECT_TRUE(menu.find(ascii) != std::string::npos || menu.find(wide) != std::string::npos)
        << "key " << entry.key;
  }
  EXPECT_GE(profile_get_int("Menu", "2015", 0, path.c_str()), 1);
}

INSTANTIATE_TEST_SUITE_P(Staged, LanguageFile, testing::Values("eng.kvl", "sch.kvl"),
                         [](const auto& test) { return std::string(test.param).substr(0, 3); });

TEST(GeneralTextFile, HoldsTheSelectionAndTheAdvertWithinFortyNineBytes) {
  std::string path = staged("kvg.kvl");
  expect_usable(path, "Slct", 2012, 49);
  expect_usable(path, "Advs", 2011, 49);
  std::string selection = value_of(path, "Slct", 2012);
  for (const char* key : {"a:", "s:", "d:"}) EXPECT_NE(selection.find(key), std::string::npos) << key;
}

}  // namespace
