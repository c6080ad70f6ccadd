// Key x: the quadratic equation, through the real program.

#include "e2e/numbered_texts.h"

#include <gtest/gtest.h>

namespace {

const std::string title = cls + "\n 3015";
const std::string pass = "\n\n ax*x+bx+c=0\n\n 3016\n\n a:\n\n b:\n\n c:";

struct QuadraticCase {
  const char* name;
  const char* coefficients;  // a, b and c, a line each
  const char* equation;
  const char* result;  // the lines under the equation
};

class Quadratic : public testing::TestWithParam<QuadraticCase> {};

TEST_P(Quadratic, ShowsTheEquationAndItsRoots) {
  const QuadraticCase& c = GetParam();
  NumberedTextsFolder folder;
  std::string results = numbered_menu + "\n " + c.equation + "\n\n " + c.result + "\n ";
  EXPECT_EQ(folder.screens(std::string("x") + c.coefficients), numbered_run(title + pass + results));
}

const QuadraticCase quadratic_cases[] = {
    {"two_roots", "1\n-3\n2\n", "1.000000 X^2-3.000000 X+ 2.000000=0", "3018\n\n x1=2.000000    x2=1.000000"},
    {"double_root", "2\n-4\n2\n", "2.000000 X^2-4.000000 X+ 2.000000=0", "3018\n\n x=1.000000"},
    {"no_linear_term", "4\n0\n-1\n", "4.000000 X^2-1.000000=0", "3018\n\n x1=0.500000    x2=-0.500000"},
    {"fractions", "0.5\n-.5\n-1\n", "0.500000 X^2-0.500000 X-1.000000=0",
     "3018\n\n x1=2.000000    x2=-1.000000"},
    {"double_root_of_decimals", "0.1\n0.6\n0.9\n", "0.100000 X^2+ 0.600000 X+ 0.900000=0",
     "3018\n\n x=-3.000000"},
    {"double_root_rounded_up", "1\n0.2\n0.01\n", "1.000000 X^2+ 0.200000 X+ 0.010000=0",
     "3018\n\n x=-0.100000"},
    {"zero_root_has_no_minus", "-1\n0\n0\n", "-1.000000 X^2=0", "3018\n\n x=0.000000"},
    {"linear", "0\n2\n-4\n", " 2.000000 X-4.000000=0", "3087\n\n x=2.000000"},
    {"linear_zero_root", "0\n-5\n0\n", "-5.000000 X=0", "3087\n\n x=0.000000"},
    {"no_x_solves_it", "0\n0\n3\n", " 3.000000=0", "3085"},
    {"every_x_solves_it", "0\n0\n0\n", "0", "3086"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Quadratic, testing::ValuesIn(quadratic_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(QuadraticInput, NegativeDiscriminantAsksAgainBelow) {
  NumberedTextsFolder folder;
  std::string refused = "\a\n 30170";
  std::string results = numbered_menu + "\n 2.000000 X^2-4.000000 X+ 2.000000=0\n\n 3018\n\n x=1.000000\n ";
  EXPECT_EQ(folder.screens("x1\n0\n1\n2\n-4\n2\n"), numbered_run(title + pass + refused + pass + results));
}

TEST(QuadraticInput, OutOfRangeCoefficientShowsItsBounds) {
  NumberedTextsFolder folder;
  std::string a_refused = "\a\n 4002\n\n 4004\n\n 3041-23169\t304223170\n\n 4008";
  std::string b_refused = "\a\n 4002\n\n 4004\n\n 3041-46339\t304246340\n\n 4008";
  std::string results =
      numbered_menu + "\n 23170.000000 X^2+ 46340.000000 X=0\n\n 3018\n\n x1=0.000000    x2=-2.000000\n ";
  std::string screen =
      title + "\n\n ax*x+bx+c=0\n\n 3016\n\n a:" + a_refused + "\n\n b:" + b_refused + "\n\n c:" + results;
  EXPECT_EQ(folder.screens("x23171\n23170\n46341\n46340\n0\n"), numbered_run(screen));
}

}  // namespace
