// Keys m, s and z: Pythagorean triples, magic squares and long division,
// through the real program.

#include "e2e/number_commands.h"

#include <gtest/gtest.h>

namespace {

class TriplesSquaresDivisionCommand : public testing::TestWithParam<CommandCase> {};

TEST_P(TriplesSquaresDivisionCommand, PrintsTheWholeScreen) {
  NumberedTextsFolder folder;
  EXPECT_EQ(folder.screens(GetParam().input), numbered_run(GetParam().screens));
}

const std::string triples = title("3047") + prompt("3020") + prompt("3021");
const std::string square = title("3057") + prompt("3020");
const std::string division = title("3011") + prompt("3012") + prompt("3013") + prompt("3084");

std::string quotient(const std::string& echo, const std::string& digits) {
  return results + echo + "\n\n 3036\n\n " + digits + "\n ";
}

const std::string sevenths = "142857142857142857142857142857142857142857142857142857142857";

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
    {"square_of_3", "s3\n",
     square + results + "3*3 3058\n\n    8   1   6\n    3   5   7\n    4   9   2\n \n "},
    {"square_of_4_by_the_same_walk", "s4\n",
     square + results +
         "4*4 3058\n\n    9  15   1   7\n   14   4   6  12\n    3   5  11  13\n    8  10  16   2\n \n "},
    {"square_of_25_asks_and_cancels", "s25\nn", square + confirmation + numbered_menu},
    {"square_of_32_refused", "s32\n3\n",
     title("3057") + prompt("3020") + range_message("3", "31") + results +
         "3*3 3058\n\n    8   1   6\n    3   5   7\n    4   9   2\n \n "},
    {"division_1_by_3", "z1\n3\n5\n",
     division + quotient("3014 1    3024 3    3035 5    ", "0.33333")},
    {"division_no_places", "z22\n7\n0\n",
     division + quotient("3014 22    3024 7    3035 0    ", "3.")},
    {"division_negative_places", "z22\n7\n-999999999\n",
     division + quotient("3014 22    3024 7    3035 -999999999    ", "3.")},
    {"division_10_by_4", "z10\n4\n3\n",
     division + quotient("3014 10    3024 4    3035 3    ", "2.500")},
    {"division_divisor_typed_as_real_is_cut", "z22\n7.9\n2\n",
     division + quotient("3014 22    3024 7    3035 2    ", "3.14")},
    {"division_zero_dividend", "z\n999999999\n1000\n",
     division + quotient("3014 0    3024 999999999    3035 1000    ", "0")},
    {"division_close_to_one", "z999999998\n999999999\n3\n",
     division + quotient("3014 999999998    3024 999999999    3035 3    ", "0.999")},
    {"division_120_places_two_lines", "z1\n7\n120\n",
     division + quotient("3014 1    3024 7    3035 120    ",
                         "0." + sevenths + "\n " + sevenths + "\n ")},
    {"division_divisor_below_1_asked_again", "z5\n0.5\n0\n2\n1\n",
     title("3011") + prompt("3012") + prompt("3013") +
         "\a\n 3090\n\n 30411\t30421000000000\n\n 4008" + "\a\n \n\n 4008" + prompt("3084") +
         quotient("3014 5    3024 2    3035 1    ", "2.5")},
    {"division_places_above_1000_refused", "z1\n2\n1001\n1\n",
     division + range_message_without_bounds + quotient("3014 1    3024 2    3035 1    ", "0.5")},
};

INSTANTIATE_TEST_SUITE_P(Cases, TriplesSquaresDivisionCommand, testing::ValuesIn(cases),
                         [](const auto& info) { return case_name(info.param); });

TEST(TriplesSquaresDivisionCommand, SquareOf24AsksNothingAnd25AfterYes) {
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
