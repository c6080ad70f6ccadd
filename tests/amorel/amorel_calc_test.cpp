// The love index without a window: dates, base strings, scores, bonus pair
// and record file.
#include "plugins/amorel/amorel_calc.h"

#include "amorel/amorel_cases.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>
#include <string>

namespace {

struct DateCase {
  const char* name;
  int year, month, day;
  int valid;
};

const DateCase date_cases[] = {
    {"first_valid_day", 1800, 1, 1, 1},
    {"last_valid_day", 3000, 12, 31, 1},
    {"year_below_range", 1799, 12, 31, 0},
    {"year_above_range", 3001, 1, 1, 0},
    {"three_digit_year", 800, 1, 1, 0},
    {"month_zero", 2000, 0, 1, 0},
    {"month_thirteen", 2000, 13, 1, 0},
    {"day_zero", 2000, 1, 0, 0},
    {"january_32", 2000, 1, 32, 0},
    {"april_30", 2000, 4, 30, 1},
    {"april_31", 2000, 4, 31, 0},
    {"november_31", 2000, 11, 31, 0},
    {"december_31", 2000, 12, 31, 1},
    {"feb_29_2000_leap_by_400", 2000, 2, 29, 1},
    {"feb_29_2004_leap_by_4", 2004, 2, 29, 1},
    {"feb_29_1900_not_leap", 1900, 2, 29, 0},
    {"feb_29_2100_not_leap", 2100, 2, 29, 0},
    {"feb_29_2001_not_leap", 2001, 2, 29, 0},
    {"feb_28_2001", 2001, 2, 28, 1},
    {"feb_30_2000", 2000, 2, 30, 0},
    {"negative_day", 2000, 1, -1, 0},
};

class IsValidDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(IsValidDateTest, FollowsTheGregorianCalendarFrom1800To3000) {
  const DateCase& c = GetParam();
  EXPECT_EQ(IsValidDate(c.year, c.month, c.day), c.valid);
}

INSTANTIATE_TEST_SUITE_P(Dates, IsValidDateTest, testing::ValuesIn(date_cases),
                         [](const auto& test) { return std::string(test.param.name); });

struct BaseCase {
  const char* name;
  std::uint32_t value;
  int base;
  const char* digits;
};

const BaseCase base_cases[] = {
    {"date_in_base_2", 20000101, 2, "1001100010010110101100101"},
    {"date_in_base_16", 20000101, 16, "1312=65"},
    {"date_in_base_37", 20000101, 37, ":HO::"},
    {"date_in_base_10", 20000101, 10, "20000101"},
    {"zero", 0, 2, "0"},
    {"top_digit_of_base_37", 36, 37, "T"},
    {"digit_ten", 10, 11, ":"},
    {"largest_value_base_2", 4294967295u, 2, "11111111111111111111111111111111"},
    {"largest_value_base_37", 4294967295u, 37, "1HRHSG6"},
    {"base_1_refused", 5, 1, ""},
    {"base_38_refused", 5, 38, ""},
};

class ToBaseStringTest : public testing::TestWithParam<BaseCase> {};

TEST_P(ToBaseStringTest, WritesDigitsMostSignificantFirst) {
  const BaseCase& c = GetParam();
  char out[256];
  EXPECT_EQ(CAmorelCalc().ToBaseString(c.value, c.base, out), out);
  EXPECT_STREQ(out, c.digits);
}

INSTANTIATE_TEST_SUITE_P(Bases, ToBaseStringTest, testing::ValuesIn(base_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(CountMatches, CountsEqualCharactersAtEqualPositionsOnly) {
  CAmorelCalc calc;
  EXPECT_EQ(calc.CountMatches("abc", "abd"), 2);
  EXPECT_EQ(calc.CountMatches("abc", "ab"), 2);
  EXPECT_EQ(calc.CountMatches("ab", "abc"), 2);
  EXPECT_EQ(calc.CountMatches("12", "21"), 0);
  EXPECT_EQ(calc.CountMatches("", "abc"), 0);
  EXPECT_EQ(calc.CountMatches("", ""), 0);
}

TEST(LeadingNumber, ReadsAsAtoiHeldAtTheIntLimits) {
  const std::pair<const char*, int> cases[] = {{"", 0},
                                               {"x1", 0},
                                               {"12x", 12},
                                               {" \t+7", 7},
                                               {"-5", -5},
                                               {"0012", 12},
                                               {"99999999999", INT_MAX},
                                               {"-99999999999", INT_MIN}};
  for (const auto& [text, number] : cases) EXPECT_EQ(LeadingNumber(text), number) << text;
}

class CheckFieldsTest : public testing::TestWithParam<FieldCase> {};

TEST_P(CheckFieldsTest, AllowsStartForTwoValidDatesAndClearForAnyText) {
  const FieldCase& c = GetParam();
  const FieldCheck check = CheckFields(c.fields);
  EXPECT_EQ(check.start, c.start);
  EXPECT_TRUE(check.clear);
  EXPECT_EQ(check.year1, LeadingNumber(c.fields[0]));
  EXPECT_EQ(check.day2, LeadingNumber(c.fields[5]));
}

INSTANTIATE_TEST_SUITE_P(Fields, CheckFieldsTest, testing::ValuesIn(field_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(CheckFields, AllowsNeitherButtonForEmptyFields) {
  const char* const empty[6] = {"", "", "", "", "", ""};
  const FieldCheck check = CheckFields(empty);
  EXPECT_FALSE(check.start);
  EXPECT_FALSE(check.clear);
}

class ComputeScoreTest : public testing::TestWithParam<ScoreCase> {};

TEST_P(ComputeScoreTest, GivesTheWorkedScoreInEitherOrder) {
  const ScoreCase& c = GetParam();
  CAmorelCalc calc;
  EXPECT_EQ(calc.ComputeScore(c.date1, c.date2), c.score);
  EXPECT_EQ(calc.ComputeScore(c.date2, c.date1), c.score);
}

INSTANTIATE_TEST_SUITE_P(Worked, ComputeScoreTest, testing::ValuesIn(score_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(LoveScore, BuiltInAndBonusPairsScoreTenInEitherOrder) {
  const BonusPair bonus{20000101, 20000102};
  EXPECT_EQ(LoveScore(19880806, 19890522, bonus), 10);
  EXPECT_EQ(LoveScore(19890522, 19880806, bonus), 10);
  EXPECT_EQ(LoveScore(20000101, 20000102, bonus), 10);
  EXPECT_EQ(LoveScore(20000102, 20000101, bonus), 10);
  EXPECT_EQ(LoveScore(20000101, 20000101, bonus), 2);  // not special
  EXPECT_EQ(LoveScore(19880806, 19880806, kBuiltInPair), CAmorelCalc().ComputeScore(19880806, 19880806));
  EXPECT_EQ(LoveScore(20000101, 20000102, kBuiltInPair), CAmorelCalc().ComputeScore(20000101, 20000102));
}

TEST(ReadBonusPair, ReadsSectionBonusAndFallsBackToTheBuiltInPair) {
  TestFolder folder;
  const BonusPair missing = ReadBonusPair(folder.file("bonus.aml").c_str());
  EXPECT_EQ(missing.first, 19880806);
  EXPECT_EQ(missing.second, 19890522);

  folder.write("bonus.aml", "[Bonus]\r\n1=20000101\r\n2=20000102\r\n");
  const BonusPair both = ReadBonusPair(folder.file("bonus.aml").c_str());
  EXPECT_EQ(both.first, 20000101);
  EXPECT_EQ(both.second, 20000102);

  folder.write("bonus.aml", "[Other]\n2=1\n[bonus]\n 1 = 20000101\n");
  const BonusPair one = ReadBonusPair(folder.file("bonus.aml").c_str());
  EXPECT_EQ(one.first, 20000101);
  EXPECT_EQ(one.second, 19890522);
}

// A bonus file as a disk or a user may leave it.
struct BonusFileCase {
  const char* name;
  std::string content;
  BonusPair expected;
  std::uint64_t size = 0;  // grown to this size with NUL bytes (sparse), 0: as it is
};

using namespace std::string_literals;

const std::string bonus_file = "[Bonus]\n1=20000101\n2=20000102\n";
const BonusFileCase bonus_file_cases[] = {
    {"empty", "", kBuiltInPair},
    {"cut_inside_a_character", "[Bonus]\n1=20000101\n2=2\xB0", {20000101, 2}},
    {"binary", "\x89\x00\xFF[Bon\x00us]\r\x1B=\xD6\n\xFE"s, kBuiltInPair},
    {"huge", bonus_file, {20000101, 20000102}, 100'000'000},
    {"huge_before_the_section", std::string(100'000'000, '\0') + "\n" + bonus_file, {20000101, 20000102}},
    {"no_line_ends", "[Bonus]1=200001012=20000102", kBuiltInPair},
    {"nul_bytes_after_the_dates", "[Bonus]\n1=20000101\0x\n2=20000102\0\n"s, {20000101, 20000102}},
};

class ReadBonusFile : public testing::TestWithParam<BonusFileCase> {};

TEST_P(ReadBonusFile, GivesThePairItNamesOrTheBuiltInOne) {
  const BonusFileCase& c = GetParam();
  TestFolder folder;
  folder.write("bonus.aml", c.content);
  if (c.size) std::filesystem::resize_file(folder.path() / "bonus.aml", c.size);
  const BonusPair pair = ReadBonusPair(folder.file("bonus.aml").c_str());
  EXPECT_EQ(pair.first, c.expected.first);
  EXPECT_EQ(pair.second, c.expected.second);
}

INSTANTIATE_TEST_SUITE_P(Damaged, ReadBonusFile, testing::ValuesIn(bonus_file_cases),
                         [](const auto& test) { return std::string(test.param.name); });

// Files that do not open give the built-in pair, as a missing one does.
TEST(ReadBonusFile, ThatDoesNotOpenGivesTheBuiltInPair) {
  TestFolder folder;
  folder.write("folder/bonus.aml/inside", bonus_file);
  std::filesystem::create_symlink("loop.aml", folder.path() / "loop.aml");
  folder.write("locked.aml", bonus_file);
  std::filesystem::permissions(folder.path() / "locked.aml", std::filesystem::perms::none);
  std::vector<std::string> names = {"folder/bonus.aml", "loop.aml"};
  if (std::FILE* f = std::fopen(folder.file("locked.aml").c_str(), "r")) {
    std::fclose(f);  // this user reads it whatever its permissions
  } else {
    names.push_back("locked.aml");
  }
  for (const std::string& name : names) {
    const BonusPair pair = ReadBonusPair(folder.file(name).c_str());
    EXPECT_EQ(pair.first, kBuiltInPair.first) << name;
    EXPECT_EQ(pair.second, kBuiltInPair.second) << name;
  }
}

TEST(AppendRecord, AppendsOneLinePerCallAndCreatesTheFile) {
  TestFolder folder;
  const std::string path = folder.file("rec.aml");
  ASSERT_TRUE(AppendRecord(path.c_str(), 20000101, 20000101, 2));
  ASSERT_TRUE(AppendRecord(path.c_str(), 19890522, 19880806, 10));
  EXPECT_EQ(folder.read("rec.aml"), "20000101 , 20000101 , 2\n19890522 , 19880806 , 10\n");
}

// Whatever a record file holds, a record goes after it and nothing of it is lost.
TEST(AppendRecord, AddsToADamagedFileKeepingAllOfIt) {
  TestFolder folder;
  const std::string path = folder.file("rec.aml");
  for (const std::string& before :
       {std::string("20000101 , 2000"), "\x00\xFF\xB0"s, std::string(1'000'000, '\0')}) {
    folder.write("rec.aml", before);
    ASSERT_TRUE(AppendRecord(path.c_str(), 20000101, 20000102, 3));
    EXPECT_EQ(folder.read("rec.aml"), before + "20000101 , 20000102 , 3\n");
  }
}

TEST(AppendRecord, ReportsAFileThatCannotBeOpened) {
  TestFolder folder;
  folder.write("rec.aml/keep", "");  // a folder where the file should be
  EXPECT_FALSE(AppendRecord(folder.file("rec.aml").c_str(), 20000101, 20000101, 2));
  // A named pipe would hold the dialog up until something reads it.
  ASSERT_EQ(mkfifo(folder.file("pipe.aml").c_str(), 0600), 0);
  EXPECT_FALSE(AppendRecord(folder.file("pipe.aml").c_str(), 20000101, 20000101, 2));
}

// A record file that is a link: the user's own to their own file is written
// through; one that leads nowhere makes nothing where it leads.
TEST(AppendRecord, WritesThroughOnlyOurOwnLinkToOurOwnFile) {
  TestFolder folder;
  folder.write("kept/rec.aml", "20000101 , 20000101 , 2\n");
  std::filesystem::create_symlink("kept/rec.aml", folder.path() / "rec.aml");
  std::filesystem::create_symlink("kept/made.aml", folder.path() / "dangling.aml");
  ASSERT_TRUE(AppendRecord(folder.file("rec.aml").c_str(), 20000101, 20000102, 3));
  EXPECT_EQ(folder.read("kept/rec.aml"), "20000101 , 20000101 , 2\n20000101 , 20000102 , 3\n");
  EXPECT_FALSE(AppendRecord(folder.file("dangling.aml").c_str(), 20000101, 20000102, 3));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "kept/made.aml"));
  if (geteuid() != 0) return;  // only root can give a file away
  ASSERT_EQ(lchown(folder.file("kept/rec.aml").c_str(), 65534, 65534), 0);
  EXPECT_FALSE(AppendRecord(folder.file("rec.aml").c_str(), 19880806, 19890522, 10));
  EXPECT_EQ(folder.read("kept/rec.aml"), "20000101 , 20000101 , 2\n20000101 , 20000102 , 3\n");
}

}  // namespace
