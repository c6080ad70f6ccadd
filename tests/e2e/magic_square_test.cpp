// Key s: magic squares, through the real program.

#include "e2e/number_commands.h"

#include <gtest/gtest.h>

namespace {

class MagicSquareCommand : public testing::TestWithParam<CommandCase> {};

TEST_P(MagicSquareCommand, PrintsTheWholeScreen) {
  NumberedTextsFolder folder;
  EXPECT_EQ(folder.screens(GetParam().input), numbered_run(GetParam().screens));
}

const std::string square = title("3057") + prompt("3020");

const CommandCase cases[] = {
    {"square_of_3", "s3\n",
     square + results + "3*3 3058\n\n    8   1   6\n    3   5   7\n    4   9   2\n \n "},
    {"square_of_4_by_the_same_walk", "s4\n",
     square + results +
         "4*4 3058\n\n    9  15   1   7\n   14   4   6  12\n    3   5  11  13\n    8  10  16   2\n \n "},
    {"square_of_25_asks_and_cancels", "s25\nn", square + confirmation + numbered_menu},
    {"square_of_32_refused", "s32\n3\n",
     title("3057") + prompt("3020") + range_message("3", "31") + results +
         "3*3 3058\n\n    8   1   6\n    3   5   7\n    4   9   2\n \n "},
};

INSTANTIATE_TEST_SUITE_P(Cases, MagicSquareCommand, testing::ValuesIn(cases),
                         [](const auto& test) { return case_name(test.param); });

TEST(MagicSquareCommand, Of24AsksNothingAnd25AfterYes) {
  NumberedTextsFolder folder;
  std::string start = colours_on + numbered_menu + square;
  std::string out = folder.screens("s24\n");
  EXPECT_EQ(out.substr(0, start.size() + results.size() + 10), start + results + "24*24 3058");
  out = folder.screens("s25\ny");
  EXPECT_EQ(out.substr(0, start.size() + confirmation.size() + results.size() + 10),
            start + confirmation + results + "25*25 3058");
  EXPECT_NE(out.find(" 625"), std::string::npos);
}

}  // namespace
