// Key g: the trigonometric table of an angle, through the real program.

#include "e2e/numbered_texts.h"

#include <gtest/gtest.h>

namespace {

const std::string prompt = cls + "\n 3059\n\n 3020";

struct AngleCase {
  const char* name;
  const char* angle;
  const char* lines;  // from the angle's line on
};

class TrigTable : public testing::TestWithParam<AngleCase> {};

TEST_P(TrigTable, LeavesOutWhatIsUndefinedAtWholeDegrees) {
  const AngleCase& c = GetParam();
  NumberedTextsFolder folder;
  std::string results = numbered_menu + "\n \n " + c.lines + "\n ";
  EXPECT_EQ(folder.screens(std::string("g") + c.angle + "\n"), numbered_run(prompt + results));
}

const AngleCase angle_cases[] = {
    {"thirty", "30",
     "3060 30.000000\n\n 3061 0.500000\t3062 0.866025\n\n 3063 0.577350\t3064 1.732051"
     "\n\n 3065 1.154701\t3066 2.000000\t"},
    {"forty_five", "45",
     "3060 45.000000\n\n 3061 0.707107\t3062 0.707107\n\n 3063 1.000000\t3064 1.000000"
     "\n\n 3065 1.414214\t3066 1.414214\t"},
    {"ninety_is_exact", "90", "3060 90.000000\n\n 3061 1.000000\t3062 0.000000\n\n 3066 1.000000\t"},
    {"zero", "0", "3060 0.000000\n\n 3061 0.000000\t3062 1.000000\n\n "},
    {"one_eighty", "180", "3060 180.000000\n\n 3061 0.000000\t3062 -1.000000\n\n "},
    {"two_seventy", "270", "3060 270.000000\n\n 3061 -1.000000\t3062 -0.000000\n\n 3066 -1.000000\t"},
    {"ninety_and_a_half_counts_as_ninety", "90.5",
     "3060 90.500000\n\n 3061 0.999962\t3062 -0.008727\n\n 3066 1.000038\t"},
    {"largest", "2147483647",
     "3060 2147483647.000000\n\n 3061 0.798636\t3062 -0.601815\n\n 3063 -1.327045\t3064 -0.753554"
     "\n\n 3065 -1.661640\t3066 1.252136\t"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TrigTable, testing::ValuesIn(angle_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(TrigInput, NegativeAngleShowsTheBounds) {
  NumberedTextsFolder folder;
  std::string refused = "\a\n 4002\n\n 4004\n\n 30410\t30422147483647\n\n 4008";
  std::string results = numbered_menu + "\n \n 3060 0.000000\n\n 3061 0.000000\t3062 1.000000\n\n \n ";
  EXPECT_EQ(folder.screens("g-1\n0\n"), numbered_run(prompt + refused + results));
}

}  // namespace
