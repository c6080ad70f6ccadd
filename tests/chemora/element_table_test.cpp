#include "plugins/chemora/element_table.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <regex>
#include <sstream>
#include <string>

namespace {

struct Field {
  const char* name;
  std::string_view ElementRecord::*member;
  std::size_t width;  // bytes of the GBK field, terminating NUL included
};

const Field field_cases[] = {
    {"number", &ElementRecord::number, 4},
    {"symbol", &ElementRecord::symbol, 4},
    {"englishName", &ElementRecord::englishName, 20},
    {"chineseName", &ElementRecord::chineseName, 3},
    {"pinyin", &ElementRecord::pinyin, 10},
    {"atomicWeight", &ElementRecord::atomicWeight, 10},
    {"shells", &ElementRecord::shells, 20},
    {"outerSubshell", &ElementRecord::outerSubshell, 20},
    {"meltingPoint", &ElementRecord::meltingPoint, 20},
    {"boilingPoint", &ElementRecord::boilingPoint, 20},
};

// The text in CP936, or nothing if some character has no GBK form.
std::optional<std::string> to_cp936(std::string_view utf8) {
  iconv_t cd = iconv_open("CP936", "UTF-8");
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(utf8);
  std::string out(in.size() * 2 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  std::size_t left = in.size(), room = out.size();
  std::size_t rc = iconv(cd, &src, &left, &dst, &room);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1) || left != 0) return std::nullopt;
  out.resize(out.size() - room);
  return out;
}

TEST(ElementTable, EntryKHoldsAtomicNumberKPlusOne) {
  for (int n = 1; n <= kElementCount; ++n) {
    const ElementRecord& e = element_by_number(n);
    EXPECT_EQ(&e, &ElementTable[n - 1]);
    EXPECT_EQ(e.number, std::to_string(n));
  }
}

TEST(ElementTable, EveryTextFitsItsGbkFieldWithTheNul) {
  for (const ElementRecord& e : ElementTable) {
    for (const Field& f : field_cases) {
      std::optional<std::string> gbk = to_cp936(e.*f.member);
      ASSERT_TRUE(gbk) << "element " << e.number << " " << f.name;
      EXPECT_LT(gbk->size(), f.width) << "element " << e.number << " " << f.name;
      EXPECT_EQ(gbk->find('\0'), std::string::npos) << "element " << e.number;
    }
  }
}

// Each element's texts take the forms the dialog is designed around; the
// shells add up to the atomic number, which catches a mistyped count.
TEST(ElementTable, ElementTextsHaveTheirForms) {
  const std::regex pinyin("[a-z]+[1-4]");
  const std::regex weight(R"(\d+\.\d+|\(\d+\))");
  const std::regex shells(R"(\d+(_\d+)*)");
  const std::regex subshell("[1-7][spdf][0-9]+");
  const std::regex temperature(R"(-?\d+(\.\d+)?(±\d+)?C(26ATM|@\d+atm|\(升华\))?|N/A C)");
  for (int n = 1; n <= 109; ++n) {
    const ElementRecord& e = element_by_number(n);
    SCOPED_TRACE("element " + std::to_string(n));
    EXPECT_EQ(to_cp936(e.chineseName)->size(), n <= 103 ? 2u : 0u);
    if (n <= 104) {
      EXPECT_TRUE(std::regex_match(std::string(e.pinyin), pinyin)) << e.pinyin;
    } else {
      EXPECT_EQ(e.pinyin, "");
    }
    EXPECT_TRUE(std::regex_match(std::string(e.atomicWeight), weight)) << e.atomicWeight;
    bool estimated = n == 61 || (n >= 84 && n <= 87) || n == 89 || n >= 94;
    EXPECT_EQ(e.atomicWeight.front() == '(', estimated) << e.atomicWeight;
    ASSERT_TRUE(std::regex_match(std::string(e.shells), shells)) << e.shells;
    std::istringstream counts{std::string(e.shells)};
    int total = 0;
    for (std::string count; std::getline(counts, count, '_');) total += std::stoi(count);
    EXPECT_EQ(total, n) << e.shells;
    EXPECT_TRUE(std::regex_match(std::string(e.outerSubshell), subshell)) << e.outerSubshell;
    EXPECT_TRUE(std::regex_match(std::string(e.meltingPoint), temperature)) << e.meltingPoint;
    EXPECT_TRUE(std::regex_match(std::string(e.boilingPoint), temperature)) << e.boilingPoint;
  }
}

struct Sample {
  const char* name;
  int number;
  ElementRecord expected;
};

void PrintTo(const Sample& sample, std::ostream* out) { *out << sample.name; }

class SampleRecord : public testing::TestWithParam<Sample> {};

TEST_P(SampleRecord, HoldsEveryFieldExactly) {
  const ElementRecord& e = element_by_number(GetParam().number);
  for (const Field& f : field_cases) EXPECT_EQ(e.*f.member, GetParam().expected.*f.member) << f.name;
}

INSTANTIATE_TEST_SUITE_P(
    ElementTable, SampleRecord,
    testing::Values(
        Sample{"Hydrogen",
               1,
               {"1", "H", "Hydrogen", "氢", "qing1", "1.0079", "1", "1s1", "-259.14C", "-252.87C"}},
        Sample{"HeliumMeltsUnderPressure",
               2,
               {"2", "He", "Helium", "氦", "hai4", "4.0026", "2", "1s2", "-272C26ATM", "-268.6C"}},
        Sample{
            "ArsenicSublimes",
            33,
            {"33", "As", "Arsenic", "砷", "shen1", "74.9216", "2_8_18_5", "4p3", "81C@28atm", "613C(升华)"}},
        Sample{
            "IodineBoilsUnderPressure",
            53,
            {"53", "I", "Iodine", "碘", "dian3", "126.9045", "2_8_18_18_7", "5p5", "113.5C", "184C@35atm"}},
        Sample{
            "RutherfordiumHasPinyinOnly",
            104,
            {"104", "Rf", "Rutherfordium", "", "lu2", "(261)", "2_8_18_32_32_10_2", "6d2", "N/A C", "N/A C"}},
        Sample{"DubniumHasNoChineseTexts",
               105,
               {"105", "Db", "Dubnium", "", "", "(262)", "2_8_18_32_32_11_2", "6d3", "N/A C", "N/A C"}},
        Sample{"Meitnerium",
               109,
               {"109", "Mt", "Meitnerium", "", "", "(266)", "2_8_18_32_32_15_2", "6d7", "N/A C", "N/A C"}},
        Sample{"FirstPlaceholder", 110, {"110", "Uun", "", "\u3000", "", "", "", "", "", ""}}),
    [](const testing::TestParamInfo<Sample>& test) { return std::string(test.param.name); });

TEST(ElementTable, PlaceholdersCarryOnlyNumberSymbolAndIdeographicSpace) {
  const char* symbols[] = {"Uun", "Uuu", "Uub", "Uut", "Uuq", "Uup", "Uuh", "Uus", "Uuo"};
  for (int n = 110; n <= 118; ++n) {
    const ElementRecord& e = element_by_number(n);
    EXPECT_EQ(e.symbol, symbols[n - 110]);
    EXPECT_EQ(to_cp936(e.chineseName), std::string("\xA1\xA1"));
    for (const Field& f : field_cases) {
      if (f.member != &ElementRecord::number && f.member != &ElementRecord::symbol &&
          f.member != &ElementRecord::chineseName) {
        EXPECT_EQ(e.*f.member, "") << n << " " << f.name;
      }
    }
  }
}

TEST(ElementTable, ToleranceSignIsOneGbkCharacterOfTwoBytes) {
  EXPECT_EQ(element_by_number(23).meltingPoint, "1890±10C");
  EXPECT_EQ(to_cp936(element_by_number(23).meltingPoint), std::string("1890\xA1\xC0"
                                                                      "10C"));
  EXPECT_EQ(to_cp936(element_by_number(94).meltingPoint), std::string("639.5\xA1\xC0"
                                                                      "2C"));
}

TEST(ElementTable, NoValueKeepsItsBlankBeforeTheC) {
  EXPECT_EQ(element_by_number(91).boilingPoint, "N/A C");
  EXPECT_EQ(element_by_number(97).meltingPoint, "N/A C");
}

}  // namespace
