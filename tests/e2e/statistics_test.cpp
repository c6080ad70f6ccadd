// Running statistics (key j), run as a user runs them.

#include "support/kelvra_pty.h"
#include "support/kelvra_run.h"

#include <gtest/gtest.h>

namespace {

const char texts[] =
    "[Menu]\n2013=0\n2014=M\n2015=1\n"
    "[Prim]\n3020=<3020>\n"
    "[Rand]\n3041=<3041>\n3042=<3042>\n"
    "[Stat]\n3069=<3069>\n3070=<3070>\n3071=<3071>\n3072=<3072>\n3073=<3073>\n3074=<3074>\n"
    "3075=<3075>\n3076=<3076>\n3077=<3077>\n3078=<3078>\n3080=<3080>\n3088=<3088>\n3089=<3089>\n"
    "[Input]\n4001=<4001>\n4002=<4002>\n4004=<4004>\n4008=<4008>\n";

const std::string menu = main_menu_screen("M", 1, {});
const std::string start = menu + cls + "\n <3069>";
const std::string add = "\n\n <3020>";
const std::string correct = "<3070>\n\n <3071>";
const std::string next = "\n\n <3072>\n\n <3073>" + cls + "\n\n ";
const std::string finish = next + menu + leave;

// The results screen: count, sum, mean, variance, standard deviation.
std::string results(const char* count, const char* sum, const char* mean, const char* variance,
                    const char* deviation) {
  return cls + "\n <3077> " + count + "\t<3078> " + sum + "\n\n <3074>\n\n \t" + mean + "\n\n <3075>\t" +
         variance + "\n\n <3076>\t" + deviation;
}

const std::string one_and_two = add + results("1", "1.000000", "1.000000", "0.000000", "0.000000") + next +
                                add + results("2", "3.000000", "1.500000", "0.250000", "0.500000") + next;

struct StatFolder : KelvraFolder {
  StatFolder() : KelvraFolder(Options{false, "10002", true}) {
    write("kvg.kvl", "[Slct]\n2012=?\n");
    write("eng.kvl", texts);
  }
};

struct StatCase {
  const char* name;
  std::string input;   // after the key j, before q
  std::string screen;  // after the start, up to the quit
};

class Statistics : public testing::TestWithParam<StatCase> {};

TEST_P(Statistics, ShowsTheResultsAfterEachEntry) {
  StatFolder folder;
  RunResult r = folder.run("j" + GetParam().input + "q");
  EXPECT_EQ(r.output, colours_on + start + GetParam().screen);
}

const std::string position_refused = "\a\n <3088>\n\n <3089>";

const StatCase stat_cases[] = {
    {"one_value", "5\nf", add + results("1", "5.000000", "5.000000", "0.000000", "0.000000") + finish},
    {"correct_with_m", "1\na2\nm2\n4\nf",
     one_and_two + correct + results("2", "5.000000", "2.500000", "2.250000", "1.500000") + finish},
    {"upper_case_keys", "1\nA2\nM2\n4\nF",
     one_and_two + correct + results("2", "5.000000", "2.500000", "2.250000", "1.500000") + finish},
    {"position_0_changes_nothing", "1\na2\nm0\n100\nf",
     one_and_two + correct + results("2", "3.000000", "1.500000", "0.250000", "0.500000") + finish},
    {"position_past_count_is_overwritten_by_the_next_value", "1\nm2\n7\nx3\nf",
     add + results("1", "1.000000", "1.000000", "0.000000", "0.000000") + next + correct +
         results("1", "1.000000", "1.000000", "0.000000", "0.000000") + next + add +
         results("2", "4.000000", "2.000000", "1.000000", "1.000000") + finish},
    {"positions_outside_the_table_are_asked_again", "1\nm32769\n-1\n1\n9\nf",
     add + results("1", "1.000000", "1.000000", "0.000000", "0.000000") + next + "<3070>" + position_refused +
         position_refused + "\n\n <3071>" + results("1", "9.000000", "9.000000", "0.000000", "0.000000") +
         finish},
    {"value_above_the_range_is_refused", "2147483648\n-999999999\nf",
     add + "\a\n <4002>\n\n <4004>\n\n <3041>-2147483648\t<3042>2147483647\n\n <4008>" +
         results("1", "-999999999.000000", "-999999999.000000", "0.000000", "0.000000") + finish},
};

INSTANTIATE_TEST_SUITE_P(Cases, Statistics, testing::ValuesIn(stat_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Statistics, EightValuesAndAnyOtherKeyAdds) {
  StatFolder folder;
  RunResult r = folder.run("j2\na4\n\r4\n 4\nx5\n\n5\n.7\nb9\nfq");
  std::string last = results("8", "40.000000", "5.000000", "4.000000", "2.000000") + finish;
  ASSERT_GE(r.output.size(), last.size());
  EXPECT_EQ(r.output.substr(r.output.size() - last.size()), last);
}

TEST(Statistics, AFullTableRefusesFurtherValues) {
  StatFolder folder;
  std::string input = "j1\n";
  for (int i = 1; i < 32768; ++i) input += "a1\n";
  KelvraFolder::RunOptions setup;
  setup.timeout_seconds = 120;  // about 10 s, and three times that under the sanitizers
  RunResult r = folder.run(input + "af" + "q", setup);
  std::string full = results("32768", "32768.000000", "1.000000", "0.000000", "0.000000");
  std::string last = "<3080>" + full + next + full + "\n\n <3080>" + finish;
  ASSERT_GE(r.output.size(), last.size());
  EXPECT_EQ(r.output.substr(r.output.size() - last.size()), last);
}

const std::string what_next = "\n\n <3072>\n\n <3073>";

// Types the value 5, then `key` for "another value", up to the prompt for
// the next value.
void five_then(PtyRun& tty, const std::string& key) {
  ASSERT_TRUE(tty.read_until(at_terminal(menu)));
  tty.send("j");
  ASSERT_TRUE(tty.read_until(at_terminal(start + add)));
  tty.send("5\r");
  ASSERT_TRUE(tty.read_until(at_terminal(what_next)));
  tty.take();
  tty.send(key);
  ASSERT_TRUE(tty.read_until(at_terminal(cls + "\n\n " + add))) << key;
  tty.take();
}

// A Chinese character pressed for "another value" comes as its two CP936
// bytes, two keys as on Windows: two values are added, and none of its
// bytes is taken into a value typed.
TEST(Statistics, AChineseCharacterAsTheNextKeyIsTwoKeys) {
  StatFolder folder;
  PtyRun tty(folder.path(), "'" + staged_kelvra() + "'");
  ASSERT_NO_FATAL_FAILURE(five_then(tty, "中"));
  tty.send("7\r");
  std::string second =
      "7\n" + results("2", "12.000000", "6.000000", "1.000000", "1.000000") + what_next + cls + "\n\n " + add;
  EXPECT_TRUE(tty.read_until(at_terminal(second), 2000));
  EXPECT_EQ(tty.take(), at_terminal(second));
  tty.send("3\r");
  std::string third = "3\n" + results("3", "15.000000", "5.000000", "2.666667", "1.632993") + what_next;
  EXPECT_TRUE(tty.read_until(at_terminal(third), 2000));
  EXPECT_EQ(tty.take(), at_terminal(third));
  tty.send("fq");
  EXPECT_EQ(tty.wait(), 0);
}

// A character CP936 has not comes as one "?" key, as on Windows: it adds
// one value, not one for each of its bytes.
TEST(Statistics, ACharacterOutsideCP936AsTheNextKeyIsOneKey) {
  for (const char* typed : {"한", "😀"}) {
    StatFolder folder;
    PtyRun tty(folder.path(), "'" + staged_kelvra() + "'");
    ASSERT_NO_FATAL_FAILURE(five_then(tty, typed));
    tty.send("7\r");
    std::string second = "7\n" + results("2", "12.000000", "6.000000", "1.000000", "1.000000") + what_next;
    EXPECT_TRUE(tty.read_until(at_terminal(second), 2000)) << typed;
    tty.read_until_quiet(300, 2000);
    EXPECT_EQ(tty.take(), at_terminal(second)) << typed;
    tty.send("fq");
    EXPECT_EQ(tty.wait(), 0) << typed;
  }
}

}  // namespace
