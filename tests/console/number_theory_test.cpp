// Primes, factors, divisors, gcd and lcm: exact output and the fast searches
// against the plain searches they stand in for.

#include "commands/number_theory.h"
#include "console_screen.h"
#include "support/plain_searches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using NumberTheory = ConsoleScreen;

struct ListCase {
  int a, b;  // from and to, or the number
  std::string printed;
  int count;
};

TEST_F(NumberTheory, ListPrimes) {
  const ListCase cases[] = {
      {2, 10, "2,3,5,7,", 4},
      {3, 3, "3,", 1},
      {24, 28, "", 0},
      {2, 23, "2,3,5,7,11,13,17,19,\n 23,", 9},
      {2147483646, 2147483647, "2147483647", 1},
      {2147483629, 2147483647, "2147483629,2147483647", 2},
  };
  for (const ListCase& c : cases) {
    EXPECT_EQ(list_primes(c.a, c.b), c.count) << c.a << "-" << c.b;
    EXPECT_EQ(output(), c.printed) << c.a << "-" << c.b;
  }
}

bool is_prime(long long x) {
  if (x < 2) return false;
  for (long long d = 2; d * d <= x; ++d)
    if (x % d == 0) return false;
  return true;
}

// The list as it should read, from a plain primality test.
std::string expected_primes(long long from, long long to, int& count) {
  std::string s;
  count = 0;
  for (long long x = from; x <= to; ++x) {
    if (!is_prime(x)) continue;
    if (count != 0 && count % 8 == 0) s += "\n ";
    s += std::to_string(x) + (x == 2147483647 ? "" : ",");
    ++count;
  }
  return s;
}

TEST_F(NumberTheory, ListPrimesMatchesPlainTestOverWideRanges) {
  const int windows[][2] = {
      {2, 1502}, {1000, 2500}, {46000, 47500}, {1 << 30, (1 << 30) + 1500}, {2147482147, 2147483647}};
  for (const auto& w : windows) {
    int count = 0;
    std::string expected = expected_primes(w[0], w[1], count);
    EXPECT_EQ(list_primes(w[0], w[1]), count) << w[0];
    EXPECT_EQ(output(), expected) << w[0];
  }
}

TEST_F(NumberTheory, PrimeFactors) {
  const ListCase cases[] = {
      {2, 0, "2", 1},
      {360, 0, "2*2*2*3*3*5", 6},
      {1024, 0, "2*2*2*2*2*2*2*2*2*2", 10},
      {2147483646, 0, "2*3*3*7*11*31*151*331", 8},
      // The search must stop right after the largest value, not wrap.
      {2147483647, 0, "2147483647", 1},
  };
  for (const ListCase& c : cases) {
    EXPECT_EQ(print_prime_factors(c.a), c.count) << c.a;
    EXPECT_EQ(output(), c.printed) << c.a;
  }
  EXPECT_EQ(print_prime_factors_by_full_search(360), 6);
  EXPECT_EQ(output(), "2*2*2*3*3*5");
}

// What the factor printers print for n, from its smallest prime factor.
std::string expected_factors(int n, int& count) {
  std::string s;
  count = 0;
  for (int d = 2; static_cast<long long>(d) * d <= n; d += d == 2 ? 1 : 2)
    for (; n % d == 0; n /= d, ++count) s += (count == 0 ? "" : "*") + std::to_string(d);
  if (n > 1) s += (count++ == 0 ? "" : "*") + std::to_string(n);
  return s;
}

std::string factors_printed(int (*print)(int), int n, int& count) {
  count = print(n);
  return console_take_output();
}

// The search to the square root against the full search where that ends
// soon, and against the factors from a sieve for every n up to 10^6.
TEST_F(NumberTheory, PrimeFactorsToTheRootAgreeWithTheFullSearch) {
  int fast = 0, full = 0;
  for (int n = 2; n <= 30000; ++n)
    ASSERT_EQ(factors_printed(print_prime_factors, n, fast),
              factors_printed(print_prime_factors_by_full_search, n, full))
        << n;
  const int limit = 1000000;
  std::vector<int> smallest(limit + 1, 0);
  for (int p = 2; p <= limit; ++p)
    if (smallest[p] == 0)
      for (int m = p; m <= limit; m += p)
        if (smallest[m] == 0) smallest[m] = p;
  for (int n = 2; n <= limit; ++n) {
    std::string expected;
    int count = 0;
    for (int m = n; m > 1; m /= smallest[m])
      expected += (count++ == 0 ? "" : "*") + std::to_string(smallest[m]);
    ASSERT_EQ(factors_printed(print_prime_factors, n, fast), expected) << n;
    ASSERT_EQ(fast, count) << n;
  }
}

// Primes and prime squares near 2^31, and products of two primes near
// 46341, where the last factor or the root bound is at its largest.
TEST_F(NumberTheory, PrimeFactorsOfTheLargestKinds) {
  std::vector<int> inputs;
  for (long long n = 2147483647; inputs.size() < 40; --n)
    if (is_prime(n)) inputs.push_back(static_cast<int>(n));
  std::vector<long long> near_root;
  for (long long p = 46000; p < 47000; ++p)
    if (is_prime(p)) near_root.push_back(p);
  for (long long p : near_root) {
    if (p * p <= 2147483647) inputs.push_back(static_cast<int>(p * p));
    for (long long q : {2LL, 3LL, 46337LL, 46349LL, 44021LL})
      if (p * q <= 2147483647) inputs.push_back(static_cast<int>(p * q));
  }
  inputs.push_back(46337 * 46337);
  inputs.push_back(2147395600);
  for (int n : inputs) {
    int count = 0, expected_count = 0;
    std::string expected = expected_factors(n, expected_count);
    EXPECT_EQ(factors_printed(print_prime_factors, n, count), expected) << n;
    EXPECT_EQ(count, expected_count) << n;
  }
  // The full search on one such number: the speed test's own workload.
  int count = 0;
  EXPECT_EQ(factors_printed(print_prime_factors_by_full_search, 2100000001, count), "11*190909091");
  EXPECT_EQ(factors_printed(print_prime_factors, 2100000001, count), "11*190909091");
}

TEST_F(NumberTheory, Divisors) {
  const ListCase cases[] = {
      {1, 0, "1,", 1},
      {2, 0, "1,2,", 2},
      {36, 0, "1,36,2,18,3,12,4,9,\n 6,", 9},
      {2147483647, 0, "1,2147483647,", 2},
  };
  for (const ListCase& c : cases) {
    EXPECT_EQ(list_divisors(c.a), c.count) << c.a;
    EXPECT_EQ(output(), c.printed) << c.a;
  }
  // 46340 = 2^2 * 5 * 7 * 331, so its square has 5*3*3*3 divisors, the root once.
  EXPECT_EQ(list_divisors(2147395600), 135);
  EXPECT_NE(output().find(",46340,"), std::string::npos);
}

TEST(FastSearches, GcdAndLcmAgreeWithThePlainSearches) {
  for (int a = 1; a <= 80; ++a)
    for (int b = 1; b <= 80; ++b) {
      ASSERT_EQ(gcd_by_search(a, b), plain_gcd(a, b)) << a << "," << b;
      ASSERT_EQ(lcm_by_search(a, b), plain_lcm(a, b)) << a << "," << b;
    }
  // Large inputs where the plain searches still end quickly.
  const int gcd_pairs[][2] = {{2147483647, 2147483647}, {2147483646, 1073741823}, {1, 2147483647},
                              {2147483647, 1},          {715827882, 2147483646},  {2000000000, 1000000000}};
  for (const auto& p : gcd_pairs)
    EXPECT_EQ(gcd_by_search(p[0], p[1]), plain_gcd(p[0], p[1])) << p[0] << "," << p[1];
  const int lcm_pairs[][2] = {{46340, 46340}, {46340, 2},     {2, 46340},  {46340, 1},  {1, 46340},
                              {46339, 1},     {46340, 23170}, {12, 46332}, {331, 46340}};
  for (const auto& p : lcm_pairs)
    EXPECT_EQ(lcm_by_search(p[0], p[1]), plain_lcm(p[0], p[1])) << p[0] << "," << p[1];
}

TEST(FastSearches, LargestInputs) {
  EXPECT_EQ(gcd_by_search(2147483646, 2147483647), 1);
  EXPECT_EQ(lcm_by_search(46340, 46339), 2147349260);
  EXPECT_EQ(lcm_by_search(46339, 46340), 2147349260);
  EXPECT_EQ(lcm_by_search(7, 0), 7);
  EXPECT_EQ(gcd_by_search(0, 5), 0);
}

}  // namespace
