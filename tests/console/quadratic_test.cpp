// The equation line and the root formula.

#include "commands/quadratic.h"
#include "platform/console.h"

#include <gtest/gtest.h>

namespace {

struct EquationCase {
  const char* name;
  double a, b, c;
  const char* expected;
};

class PrintEquation : public testing::TestWithParam<EquationCase> {};

TEST_P(PrintEquation, WritesTermsWithTheirSigns) {
  const EquationCase& e = GetParam();
  console_use_strings("");
  console_take_output();
  print_equation(e.a, e.b, e.c);
  EXPECT_EQ(console_take_output(), e.expected);
}

const EquationCase equation_cases[] = {
    {"all_terms", 1, -3, 2, "1.000000 X^2-3.000000 X+ 2.000000=0"},
    {"no_square", 0, 2, -4, " 2.000000 X-4.000000=0"},
    {"no_linear_term", -1, 0, 4, "-1.000000 X^2+ 4.000000=0"},
    {"square_only", 4, 0, 0, "4.000000 X^2=0"},
    {"positive_b_after_a", 2, 0.5, -1, "2.000000 X^2+ 0.500000 X-1.000000=0"},
    {"positive_c_after_b", 0, -1, 3, "-1.000000 X+ 3.000000=0"},
    {"constant_only_positive", 0, 0, 5, " 5.000000=0"},
    {"constant_only_negative", 0, 0, -5, "-5.000000=0"},
    {"all_zero", 0, 0, 0, "0"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrintEquation, testing::ValuesIn(equation_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SolveQuadratic, GivesPlusRootFirst) {
  QuadraticRoots r = solve_quadratic(1, -3, 2);
  EXPECT_EQ(r.x1, 2.0);
  EXPECT_EQ(r.x2, 1.0);
  r = solve_quadratic(-1, 0, 4);  // a negative a turns the order round
  EXPECT_EQ(r.x1, -2.0);
  EXPECT_EQ(r.x2, 2.0);
}

TEST(SolveQuadratic, ZeroDiscriminantGivesTheSameDoubleTwice) {
  QuadraticRoots r = solve_quadratic(2, -4, 2);
  EXPECT_EQ(r.x1, 1.0);
  EXPECT_EQ(r.x1, r.x2);
}

}  // namespace
