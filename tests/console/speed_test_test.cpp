// The speed test's timing and score rule, with the counter replaced.

#include "commands/commands.h"
#include "commands/speed_test.h"
#include "platform/console.h"
#include "screen/texts.h"
#include "support/folder_watch.h"
#include "support/scoped_tmpdir.h"
#include "support/screen_text.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <filesystem>
#include <vector>

namespace {

struct ScoreCase {
  const char* name;
  double seconds;
  int score;
};

class Score : public testing::TestWithParam<ScoreCase> {};

TEST_P(Score, IsTenThousandLessTheWholeMilliseconds) {
  EXPECT_EQ(score_of(GetParam().seconds), GetParam().score);
}

const ScoreCase score_cases[] = {
    {"fraction_of_a_millisecond_dropped", 2.3456, 7655},
    {"just_under_nine_seconds", 8.999, 1001},
    {"just_under_ten_seconds", 9.9995, 1},
    {"ten_seconds", 10.0, 0},
    {"far_beyond_int", 1e300, 0},
    {"no_time", 0.0, 10000},
    {"under_a_millisecond", 0.0009, 10000},
    {"counter_went_backwards", -3.0, 10000},
    {"far_backwards", -1e300, 10000},
    {"not_a_number", std::nan(""), 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, Score, testing::ValuesIn(score_cases),
                         [](const auto& test) { return std::string(test.param.name); });

// A counter for tests: a fixed frequency and a list of readings.
CounterValue fake_frequency{};
std::vector<CounterValue> fake_readings;
int workload_runs = 0;
std::size_t readings_at_work = 0;

bool no_counter(CounterValue*) { return false; }
bool fixed_frequency(CounterValue* f) {
  *f = fake_frequency;
  return true;
}
bool next_reading(CounterValue* c) {
  *c = fake_readings.at(0);
  fake_readings.erase(fake_readings.begin());
  return true;
}
void workload() {
  ++workload_runs;
  readings_at_work = fake_readings.size();
}

struct FakeCounter : testing::Test {
  void SetUp() override { workload_runs = 0; }
  void TearDown() override { counter_replace(nullptr, nullptr); }
};

TEST_F(FakeCounter, SecondsJoinTheHalvesWithTheLowHalfUnsigned) {
  fake_readings = {{2, 5}, {0, 0xFFFFFFFFu}};
  counter_replace(no_counter, next_reading);
  EXPECT_DOUBLE_EQ(timer_seconds({1, 0}), 2.0 + 5.0 / 4294967296.0);
  EXPECT_DOUBLE_EQ(timer_seconds({0, 1000}), 4294967.295);
}

TEST_F(FakeCounter, WorkloadRunsBetweenTwoReadings) {
  fake_frequency = {0, 1000000};  // microseconds
  fake_readings = {{1, 100}, {1, 100 + 2345600}};
  counter_replace(fixed_frequency, next_reading);
  EXPECT_EQ(timed_score(workload), 7655);
  EXPECT_EQ(workload_runs, 1);
  EXPECT_EQ(readings_at_work, 1u);
  EXPECT_TRUE(fake_readings.empty());
}

TEST_F(FakeCounter, NoCounterMeansNoWork) {
  counter_replace(no_counter, next_reading);
  fake_readings.clear();
  EXPECT_EQ(timed_score(workload), TIMER_UNAVAILABLE);
  EXPECT_EQ(workload_runs, 0);
}

// The command in a folder of its own with small texts, and a scratch
// directory that must stay empty.
TEST_F(FakeCounter, CommandWithoutCounterWarnsAndWaitsForAKey) {
  TestFolder here;
  here.write("eng.kvl",
             "[Menu]\n2013=0\n2014=M\n2015=1\n[Test]\n3025=<3025>\n3026=<3026>\n"
             "3027=<3027>\n3028=<3028>\n3029=<3029>\n");
  TestFolder scratch;
  std::string old_dir = std::filesystem::current_path();
  std::filesystem::current_path(here.path());
  ScopedTmpdir tmpdir(scratch.path());
  counter_replace(no_counter, next_reading);

  console_use_strings("x");
  cmd_speed_test(language_english);
  std::string output = console_take_output();
  std::filesystem::current_path(old_dir);

  EXPECT_EQ(output, cls + "\n <3027>\n " + std::string(50, '-') +
                        "\n <3028>\n\n <3029>\n\n \n \a<3025>\n\n <3026>" + main_menu_screen("M", 1, {}));
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

// Its files go into a folder of its own under TMPDIR, which it removes.
TEST(DiskTest, LeavesNothingBehind) {
  TestFolder scratch;
  FolderWatch watch(scratch.path());
  ASSERT_TRUE(watch.watching());
  int score;
  {
    ScopedTmpdir tmpdir(scratch.path());
    score = disk_test();
  }
  EXPECT_GE(score, 0);
  EXPECT_LE(score, 10000);
  FolderWatch::Seen seen = watch.take();
  EXPECT_EQ(seen.made.size(), 1u);
  EXPECT_EQ(seen.removed, seen.made);
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

TEST(DiskTest, WithoutAWritableTemporaryFolderStillScores) {
  TestFolder scratch;
  std::string missing = (scratch.path() / "missing").string();
  int score;
  {
    ScopedTmpdir tmpdir(missing);
    score = disk_test();
  }
  EXPECT_GE(score, 9000);
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

}  // namespace
