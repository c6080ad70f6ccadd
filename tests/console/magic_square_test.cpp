// Magic squares.

#include "commands/magic_square.h"
#include "console_screen.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using MagicSquarePrint = ConsoleScreen;

TEST_F(MagicSquarePrint, OfThree) {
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

}  // namespace
