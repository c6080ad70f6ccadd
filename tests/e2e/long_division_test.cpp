// Key z: long division with decimal places, through the real program.

#include "e2e/number_commands.h"

#include <gtest/gtest.h>

namespace {

class LongDivisionCommand : public testing::TestWithParam<CommandCase> {};

TEST_P(LongDivisionCommand, PrintsTheWholeScreen) {
  NumberedTextsFolder folder;
  EXPECT_EQ(folder.screens(GetParam().input), numbered_run(GetParam().screens));
}

const std::string division = title("3011") + prompt("3012") + prompt("3013") + prompt("3084");

std::string quotient(const std::string& echo, const std::string& digits) {
  return results + echo + "\n\n 3036\n\n " + digits + "\n ";
}

const std::string sevenths = "142857142857142857142857142857142857142857142857142857142857";

const CommandCase cases[] = {
    {"division_1_by_3", "z1\n3\n5\n", division + quotient("3014 1    3024 3    3035 5    ", "0.33333")},
    {"division_no_places", "z22\n7\n0\n", division + quotient("3014 22    3024 7    3035 0    ", "3.")},
    {"division_negative_places", "z22\n7\n-999999999\n",
     division + quotient("3014 22    3024 7    3035 -999999999    ", "3.")},
    {"division_10_by_4", "z10\n4\n3\n", division + quotient("3014 10    3024 4    3035 3    ", "2.500")},
    {"division_divisor_typed_as_real_is_cut", "z22\n7.9\n2\n",
     division + quotient("3014 22    3024 7    3035 2    ", "3.14")},
    {"division_zero_dividend", "z\n999999999\n1000\n",
     division + quotient("3014 0    3024 999999999    3035 1000    ", "0")},
    {"division_close_to_one", "z999999998\n999999999\n3\n",
     division + quotient("3014 999999998    3024 999999999    3035 3    ", "0.999")},
    {"division_120_places_two_lines", "z1\n7\n120\n",
     division + quotient("3014 1    3024 7    3035 120    ", "0." + sevenths + "\n " + sevenths + "\n ")},
    {"division_divisor_below_1_asked_again", "z5\n0.5\n0\n2\n1\n",
     title("3011") + prompt("3012") + prompt("3013") + "\a\n 3090\n\n 30411\t30421000000000\n\n 4008" +
         "\a\n \n\n 4008" + prompt("3084") + quotient("3014 5    3024 2    3035 1    ", "2.5")},
    {"division_places_above_1000_refused", "z1\n2\n1001\n1\n",
     division + range_message_without_bounds + quotient("3014 1    3024 2    3035 1    ", "0.5")},
};

INSTANTIATE_TEST_SUITE_P(Cases, LongDivisionCommand, testing::ValuesIn(cases),
                         [](const auto& test) { return case_name(test.param); });

}  // namespace
