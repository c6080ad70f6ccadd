// The love index without a window: dates, base strings, scores, bonus pair
// and record file.
#include "plugins/amorel/amorel_calc.h"

#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct DateCase {
  const char* name;
  int year, month, day;
  int valid;
};

const DateCase kDates[] = {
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

INSTANTIATE_TEST_SUITE_P(Dates, IsValidDateTest, testing::ValuesIn(kDates),
                         [](const auto& info) { return std::string(info.param.name); });

struct BaseCase {
  const char* name;
  std::uint32_t value;
  int base;
  const char* digits;
};

const BaseCase kBases[] = {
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

INSTANTIATE_TEST_SUITE_P(Bases, ToBaseStringTest, testing::ValuesIn(kBases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CountMatches, CountsEqualCharactersAtEqualPositionsOnly) {
  CAmorelCalc calc;
  EXPECT_EQ(calc.CountMatches("abc", "abd"), 2);
  EXPECT_EQ(calc.CountMatches("abc", "ab"), 2);
  EXPECT_EQ(calc.CountMatches("ab", "abc"), 2);
  EXPECT_EQ(calc.CountMatches("12", "21"), 0);
  EXPECT_EQ(calc.CountMatches("", "abc"), 0);
  EXPECT_EQ(calc.CountMatches("", ""), 0);
}

struct ScoreCase {
  const char* name;
  int date1, date2;
  int score;
};

const ScoreCase kScores[] = {
    {"same_day_twice", 20000101, 20000101, 2},
    {"sum_112", 19900101, 19910202, 3},
    {"sum_103", 19700101, 19800101, 4},
    {"sum_167", 20041115, 20041217, 8},
    {"range_ends_sum_39", 18000101, 30001231, 10},
};

class ComputeScoreTest : public testing::TestWithParam<ScoreCase> {};

TEST_P(ComputeScoreTest, GivesTheWorkedScoreInEitherOrder) {
  const ScoreCase& c = GetParam();
  CAmorelCalc calc;
  EXPECT_EQ(calc.ComputeScore(c.date1, c.date2), c.score);
  EXPECT_EQ(calc.ComputeScore(c.date2, c.date1), c.score);
}

INSTANTIATE_TEST_SUITE_P(Worked, ComputeScoreTest, testing::ValuesIn(kScores),
                         [](const auto& info) { return std::string(info.param.name); });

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

TEST(AppendRecord, AppendsOneLinePerCallAndCreatesTheFile) {
  TestFolder folder;
  const std::string path = folder.file("rec.aml");
  ASSERT_TRUE(AppendRecord(path.c_str(), 20000101, 20000101, 2));
  ASSERT_TRUE(AppendRecord(path.c_str(), 19890522, 19880806, 10));
  EXPECT_EQ(folder.read("rec.aml"), "20000101 , 20000101 , 2\n19890522 , 19880806 , 10\n");
}

TEST(AppendRecord, ReportsAFileThatCannotBeOpened) {
  TestFolder folder;
  folder.write("rec.aml/keep", "");  // a folder where the file should be
  EXPECT_FALSE(AppendRecord(folder.file("rec.aml").c_str(), 20000101, 20000101, 2));
}

}  // namespace
