// Pythagorean triples, magic squares and long division.

#include "commands/triples_squares_division.h"
#include "console_screen.h"
#include "support/plain_searches.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using TriplesSquaresDivision = ConsoleScreen;

TEST_F(TriplesSquaresDivision, Triples) {
  EXPECT_EQ(list_pythagorean_triples(3, 5), 1);
  EXPECT_EQ(output(), "3,4,5    ");
  EXPECT_EQ(list_pythagorean_triples(0, 4), 0);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(list_pythagorean_triples(1, 30), 11);
  EXPECT_EQ(output(),
            "3,4,5    5,12,13    6,8,10    7,24,25    8,15,17    9,12,15    \n "
            "10,24,26    12,16,20    15,20,25    18,24,30    20,21,29    ");
}

TEST_F(TriplesSquaresDivision, TriplesMatchThePlainSearch) {
  const int ranges[][2] = {{0, 250}, {0, 0}, {100, 100}, {1000, 1300}, {46139, 46339},
                           {47039, 47339}};
  for (const auto& r : ranges) {
    int count = 0;
    std::string expected = plain_triples(r[0], r[1], count);
    EXPECT_EQ(list_pythagorean_triples(r[0], r[1]), count) << r[0];
    EXPECT_EQ(output(), expected) << r[0];
  }
}

TEST_F(TriplesSquaresDivision, MagicSquareOfThree) {
  print_magic_square(3);
  EXPECT_EQ(output(), "   8   1   6\n    3   5   7\n    4   9   2\n ");
}

TEST(MagicSquare, EveryCellOnceAndOddSizesMagic) {
  for (int n = 3; n <= 31; ++n) {
    MagicGrid grid{};
    fill_magic_square(n, grid);
    std::set<int> seen;
    long long target = static_cast<long long>(n) * (n * n + 1) / 2;
    long long diagonal = 0, anti = 0;
    for (int i = 0; i < n; ++i) {
      long long row = 0, col = 0;
      for (int j = 0; j < n; ++j) {
        seen.insert(grid[i][j]);
        row += grid[i][j];
        col += grid[j][i];
      }
      diagonal += grid[i][i];
      anti += grid[i][n - 1 - i];
      EXPECT_EQ(col, target) << "n=" << n << " column " << i;
      if (n % 2 == 1) {
        EXPECT_EQ(row, target) << "n=" << n << " row " << i;
      }
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(n * n)) << n;
    EXPECT_EQ(*seen.begin(), 1) << n;
    EXPECT_EQ(*seen.rbegin(), n * n) << n;
    if (n % 2 == 1) {
      EXPECT_EQ(diagonal, target) << n;
      EXPECT_EQ(anti, target) << n;
    }
  }
}

TEST_F(TriplesSquaresDivision, LongDivision) {
  const std::string sevenths = "142857142857142857142857142857142857142857142857142857142857";
  const struct { int dividend, divisor, digits; std::string printed; } cases[] = {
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
