// n! from the packed multipliers, checked against a plain product.

#include "commands/factorial.h"
#include "support/packed_factorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include <string>
#include <vector>

namespace {

// n! by multiplying one factor at a time into base-10^4 words, least
// significant first: a different base, order and packing from the command.
class PlainFactorial {
public:
  void multiply(unsigned factor) {
    unsigned carry = 0;
    for (unsigned& w : words_) {
      unsigned t = w * factor + carry;
      w = t % 10000;
      carry = t / 10000;
    }
    for (; carry != 0; carry /= 10000) words_.push_back(carry % 10000);
  }

  std::string decimal() const {
    std::string text = std::to_string(words_.back());
    for (auto w = words_.rbegin() + 1; w != words_.rend(); ++w) {
      std::string part = std::to_string(*w);
      text += std::string(4 - part.size(), '0') + part;
    }
    return text;
  }

  std::size_t digit_count() const { return (words_.size() - 1) * 4 + std::to_string(words_.back()).size(); }

private:
  std::vector<unsigned> words_{1};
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

TEST(Factorial, WordCountIsExactFrom3To6000) {
  PlainFactorial plain;
  plain.multiply(2);
  for (unsigned n = 3; n <= 6000; ++n) {
    plain.multiply(n);
    int exact = static_cast<int>((plain.digit_count() + 8) / 9);
    ASSERT_EQ(factorial_word_count(n), exact) << "n = " << n;
  }
}

TEST(Factorial, KnownSizes) {
  EXPECT_EQ(factorial_word_count(6000), 2230);
  EXPECT_EQ(factorial_word_count(1500), 458);
  EXPECT_NEAR(factorial_digits_estimate(6000), 20066, 1);
}

// Around the switches from three factors to two, the last single steps and
// the largest input.
TEST(Factorial, MatchesThePlainProduct) {
  const unsigned checked[] = {2,    3,    4,    5,    6,    7,    8,    9,    13,   100,
                              997,  998,  999,  1000, 1001, 1002, 1003, 1004, 1005, 1006,
                              1007, 1500, 1501, 1556, 4999, 5000, 5997, 5998, 5999, 6000};
  PlainFactorial plain;
  unsigned done = 1;
  for (unsigned n : checked) {
    while (done < n) plain.multiply(++done);
    std::vector<std::uint32_t> words(factorial_word_count(n) + (n < 3 ? 1 : 0));
    ASSERT_EQ(compute_factorial(words, n), 1);
    EXPECT_EQ(decimal(words), plain.decimal()) << "n = " << n;
  }
}

// Every n the command could be given, and 0 to 2, against a product of one
// factor at a time in the same words; and against the packed multipliers
// the command used before, where that is quick enough.
TEST(Factorial, GivesTheSameWordsForEveryNUpTo6000) {
  std::vector<std::uint32_t> product{1};  // least significant first
  for (unsigned n = 0; n <= 6000; ++n) {
    if (n >= 2) {
      std::uint64_t carry = 0;
      for (std::uint32_t& w : product) {
        std::uint64_t t = std::uint64_t{w} * n + carry;
        w = static_cast<std::uint32_t>(t % 1000000000);
        carry = t / 1000000000;
      }
      if (carry != 0) product.push_back(static_cast<std::uint32_t>(carry));
    }
    int count = n < 3 ? 1 : factorial_word_count(n);
    std::vector<std::uint32_t> words(count);
    ASSERT_EQ(compute_factorial(words, n), 1) << "n = " << n;
    ASSERT_TRUE(std::equal(words.rbegin(), words.rend(), product.begin(), product.end())) << "n = " << n;
    if (n % 97 == 0 || n > 5990) {
      std::vector<std::uint32_t> before(count);
      ASSERT_EQ(packed_factorial(before, n), 1);
      ASSERT_EQ(words, before) << "n = " << n;
    }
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
