// Long division with decimal places.

#include "commands/long_division.h"
#include "console_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using LongDivision = ConsoleScreen;

TEST_F(LongDivision, CutsOffAtThePlacesAsked) {
  const std::string sevenths = "142857142857142857142857142857142857142857142857142857142857";
  const struct {
    int dividend, divisor, digits;
    std::string printed;
  } cases[] = {
      {1, 3, 5, "0.33333"},
      {22, 7, 0, "3."},
      {22, 7, -2147483647 - 1, "3."},
      {10, 4, 3, "2.500"},
      {2, 3, 4, "0.6666"},  // cut off, not rounded up
      {999999998, 999999999, 3, "0.999"},
      {1, 1000000000, 12, "0.000000001000"},
      {2147483647, 1, 2, "2147483647.00"},
      {2147483647, 999999999, 5, "2.14748"},
      {1, 7, 120, "0." + sevenths + "\n " + sevenths + "\n "},
      {5, 0, 3, ""},
  };
  for (const auto& c : cases) {
    print_decimal_expansion(c.dividend, c.divisor, c.digits);
    EXPECT_EQ(output(), c.printed) << c.dividend << "/" << c.divisor << " " << c.digits;
  }
}

}  // namespace
