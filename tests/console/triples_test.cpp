// Pythagorean triples.

#include "commands/triples.h"
#include "console_screen.h"
#include "support/plain_searches.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Triples = ConsoleScreen;

TEST_F(Triples, OfARangeSixToALine) {
  EXPECT_EQ(list_pythagorean_triples(3, 5), 1);
  EXPECT_EQ(output(), "3,4,5    ");
  EXPECT_EQ(list_pythagorean_triples(0, 4), 0);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(list_pythagorean_triples(1, 30), 11);
  EXPECT_EQ(output(),
            "3,4,5    5,12,13    6,8,10    7,24,25    8,15,17    9,12,15    \n "
            "10,24,26    12,16,20    15,20,25    18,24,30    20,21,29    ");
}

TEST_F(Triples, MatchThePlainSearch) {
  const int ranges[][2] = {{0, 250}, {0, 0}, {100, 100}, {1000, 1300}, {46139, 46339}, {47039, 47339}};
  for (const auto& r : ranges) {
    int count = 0;
    std::string expected = plain_triples(r[0], r[1], count);
    EXPECT_EQ(list_pythagorean_triples(r[0], r[1]), count) << r[0];
    EXPECT_EQ(output(), expected) << r[0];
  }
}

}  // namespace
