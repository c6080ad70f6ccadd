// n! from the packed multipliers, checked against a plain product.

#include "commands/factorial.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// n! by multiplying one factor at a time into base-10^9 words, least
// significant first: the command's base, but neither its order of words
// nor its packing of factors.
class PlainFactorial {
public:
  void multiply(unsigned factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& w : words_) {
      std::uint64_t t = std::uint64_t{w} * factor + carry;
      w = static_cast<std::uint32_t>(t % 1000000000);
      carry = t / 1000000000;
    }
    if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
  }

  // Most significant first, as the command keeps them.
  std::vector<std::uint32_t> words() const { return {words_.rbegin(), words_.rend()}; }

private:
  std::vector<std::uint32_t> words_{1};
};

std::string decimal(const std::vector<std::uint32_t>& words) {
  std::size_t first = 0;
  while (first + 1 < words.size() && words[first] == 0) ++first;
  std::string text = std::to_string(words[first]);
  for (std::size_t k = first + 1; k < words.size(); ++k) {
    std::string part = std::to_string(words[k]);
    text += std::string(9 - part.size(), '0') + part;
  }
  return text;
}

TEST(Factorial, KnownSizes) {
  EXPECT_EQ(factorial_word_count(6000), 2230);
  EXPECT_EQ(factorial_word_count(1500), 458);
  EXPECT_NEAR(factorial_digits_estimate(6000), 20066, 1);
}

// Every n the command could be given, and 0 to 2: the word count is exact
// and the words are the plain product's.
TEST(Factorial, MatchesThePlainProductForEveryNUpTo6000) {
  PlainFactorial plain;
  for (unsigned n = 0; n <= 6000; ++n) {
    if (n >= 2) plain.multiply(n);
    std::vector<std::uint32_t> expected = plain.words();
    if (n >= 3) {
      ASSERT_EQ(factorial_word_count(n), static_cast<int>(expected.size())) << "n = " << n;
    }
    std::vector<std::uint32_t> words(expected.size());
    ASSERT_EQ(compute_factorial(words, n), 1) << "n = " << n;
    ASSERT_EQ(words, expected) << "n = " << n;
  }
}

TEST(Factorial, TooFewWordsAreReportedNotOverrun) {
  std::vector<std::uint32_t> words(1);  // 13! needs two
  EXPECT_EQ(compute_factorial(words, 13), 0);
  words.assign(2, 7);
  EXPECT_EQ(compute_factorial(words, 13), 1);
  EXPECT_EQ(decimal(words), "6227020800");
}

}  // namespace
