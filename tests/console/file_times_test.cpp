// When a file's stamp is sure to show its next change: once both its times
// are more than two seconds past, as the coarsest file clocks count.

#include "platform/files.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using std::chrono::milliseconds;

struct SettledCase {
  const char* name;
  milliseconds modified_ago, changed_ago;
  bool settled;
};

class FileTimes : public testing::TestWithParam<SettledCase> {};

TEST_P(FileTimes, SettleTwoSecondsAfterTheLaterOfBoth) {
  const SettledCase& c = GetParam();
  const FileTime now = FileTime(std::chrono::hours(24 * 365 * 50));
  FileStamp stamp;
  stamp.modified_ns = (now - c.modified_ago).time_since_epoch().count();
  stamp.changed_ns = (now - c.changed_ago).time_since_epoch().count();
  EXPECT_EQ(file_times_settled(now, stamp), c.settled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileTimes,
    testing::Values(SettledCase{"both_long_ago", milliseconds(60000), milliseconds(60000), true},
                    SettledCase{"both_just_past_two_seconds", milliseconds(2001), milliseconds(2001), true},
                    SettledCase{"exactly_two_seconds", milliseconds(2000), milliseconds(2000), false},
                    SettledCase{"modified_just_now", milliseconds(1999), milliseconds(60000), false},
                    SettledCase{"changed_just_now", milliseconds(60000), milliseconds(1999), false},
                    SettledCase{"in_the_future", milliseconds(-5000), milliseconds(-5000), false}),
    [](const testing::TestParamInfo<SettledCase>& c) { return std::string(c.param.name); });

}  // namespace
