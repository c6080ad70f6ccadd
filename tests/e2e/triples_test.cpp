// Key m: Pythagorean triples, through the real program.

#include "e2e/number_commands.h"

#include <gtest/gtest.h>

namespace {

class TriplesCommand : public testing::TestWithParam<CommandCase> {};

TEST_P(TriplesCommand, PrintsTheWholeScreen) {
  NumberedTextsFolder folder;
  EXPECT_EQ(folder.screens(GetParam().input), numbered_run(GetParam().screens));
}

const std::string triples = title("3047") + prompt("3020") + prompt("3021");

const CommandCase cases[] = {
    {"triples_3_to_5", "m3\n5\n", triples + results + "3048 3 - 5\n\n 3,4,5    " + count_line(1)},
    {"triples_none_from_0_to_4", "m0\n4\n", triples + results + "3048 0 - 4\n\n " + count_line(0)},
    {"triples_1_to_30_six_a_line", "m1\n30\n",
     triples + results +
         "3048 1 - 30\n\n 3,4,5    5,12,13    6,8,10    7,24,25    8,15,17    9,12,15    \n "
         "10,24,26    12,16,20    15,20,25    18,24,30    20,21,29    " +
         count_line(11)},
    {"triples_start_above_46339_shows_46340", "m46340\n46339\n47339\n",
     title("3047") + prompt("3020") + range_message("0", "46340") + prompt("3021") + results +
         "3048 46339 - 47339\n\n " + count_line(0)},
    {"triples_end_more_than_1000_above", "m0\n1001\n5\n",
     triples + range_message("0", "1000") + results + "3048 0 - 5\n\n 3,4,5    " + count_line(1)},
};

INSTANTIATE_TEST_SUITE_P(Cases, TriplesCommand, testing::ValuesIn(cases),
                         [](const auto& test) { return case_name(test.param); });

}  // namespace
