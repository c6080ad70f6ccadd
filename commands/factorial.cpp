#include "commands/factorial.h"

#include "commands/commands.h"
#include "commands/input.h"
#include "platform/console.h"
#include "screen/screen.h"
#include "screen/texts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace {

constexpr std::uint64_t word_base = 1000000000;

// A number in base-10^9 words, the least significant first, without zero
// words on top.
using Number = std::vector<std::uint32_t>;

// The factors 2 to n packed into multipliers below 10^9, each the product
// of consecutive factors, with every factor 5 and as many factors 2 taken
// out: n! is their product times 10^tens.
Number packed_factors(unsigned n, unsigned& tens) {
  tens = 0;
  for (std::uint64_t p = 5; p <= n; p *= 5) tens += static_cast<unsigned>(n / p);
  unsigned twos = tens;
  Number multipliers;
  std::uint64_t m = 1;
  for (unsigned i = 2; i <= n; ++i) {
    unsigned f = i;
    while (f % 5 == 0) f /= 5;
    for (; twos > 0 && f % 2 == 0; --twos) f /= 2;
    if (m * f >= word_base) {
      multipliers.push_back(static_cast<std::uint32_t>(m));
      m = 1;
    }
    m *= f;
  }
  multipliers.push_back(static_cast<std::uint32_t>(m));
  return multipliers;
}

void multiply_by_word(Number& a, std::uint64_t m) {
  std::uint64_t carry = 0;
  for (std::uint32_t& w : a) {
    std::uint64_t t = w * m + carry;
    w = static_cast<std::uint32_t>(t % word_base);
    carry = t / word_base;
  }
  if (carry != 0) a.push_back(static_cast<std::uint32_t>(carry));
}

// Carries every sum above 10^9 into the next one.
void carry_through(std::vector<std::uint64_t>& sums) {
  std::uint64_t carry = 0;
  for (std::uint64_t& s : sums) {
    s += carry;
    carry = s / word_base;
    s %= word_base;
  }
}

void trim(Number& a) {
  while (a.size() > 1 && a.back() == 0) a.pop_back();
}

// Moves the part of every sum above 10^9 to the next sum. No step waits for
// the one before, unlike a carry, so the pass is quick; each sum is then
// below 10^9 plus what came from below, about 2 * 10^10.
void spread(std::vector<std::uint64_t>& sums) {
  std::uint64_t moved = 0;
  for (std::uint64_t& s : sums) {
    std::uint64_t above = s / word_base;
    s = s - above * word_base + moved;
    moved = above;
  }
}

// a * b by rows, two rows in one pass over the sums. The word products are
// summed in 64 bits and spread every 16 rows: 16 products below 10^18 and
// a spread sum stay below 2^64.
Number multiply_by_rows(const Number& a, const Number& b) {
  std::vector<std::uint64_t> sums(a.size() + b.size(), 0);
  const std::uint32_t* bw = b.data();
  const std::size_t nb = b.size();
  std::size_t i = 0;
  for (; i + 1 < a.size(); i += 2) {
    std::uint64_t a0 = a[i], a1 = a[i + 1];
    std::uint64_t* row = sums.data() + i;
    row[0] += a0 * bw[0];
    for (std::size_t j = 1; j < nb; ++j) row[j] += a0 * bw[j] + a1 * bw[j - 1];
    row[nb] += a1 * bw[nb - 1];
    if (i % 16 == 14) spread(sums);
  }
  if (i < a.size()) {
    std::uint64_t a0 = a[i];
    std::uint64_t* row = sums.data() + i;
    for (std::size_t j = 0; j < nb; ++j) row[j] += a0 * bw[j];
  }
  carry_through(sums);
  Number product(sums.begin(), sums.end());
  trim(product);
  return product;
}

// Adds x * 10^(9 * shift) to r, which has room for the sum. Carries and
// borrows are taken without branches: they come as often as not.
void add_at(Number& r, const Number& x, std::size_t shift) {
  std::uint32_t carry = 0;
  std::uint32_t* to = r.data() + shift;
  for (std::size_t k = 0; k < x.size(); ++k) {
    std::uint32_t t = to[k] + x[k] + carry;
    carry = t >= word_base ? 1 : 0;
    to[k] = t - (static_cast<std::uint32_t>(word_base) & (0u - carry));
  }
  for (std::size_t k = x.size(); carry != 0; ++k) {
    std::uint32_t t = to[k] + 1;
    carry = t >= word_base ? 1 : 0;
    to[k] = carry != 0 ? 0 : t;
  }
}

// a - b, for a >= b.
void subtract(Number& a, const Number& b) {
  std::uint32_t borrow = 0;
  for (std::size_t k = 0; k < b.size(); ++k) {
    std::uint32_t t = a[k] - b[k] - borrow;
    borrow = a[k] < b[k] + borrow ? 1 : 0;
    a[k] = t + (static_cast<std::uint32_t>(word_base) & (0u - borrow));
  }
  for (std::size_t k = b.size(); borrow != 0; ++k) {
    borrow = a[k] == 0 ? 1 : 0;
    a[k] = borrow != 0 ? static_cast<std::uint32_t>(word_base) - 1 : a[k] - 1;
  }
}

Number words_of(const Number& a, std::size_t from, std::size_t to) {
  Number part(a.begin() + static_cast<std::ptrdiff_t>(from), a.begin() + static_cast<std::ptrdiff_t>(to));
  trim(part);
  return part;
}

// a * b; numbers of more than a few dozen words in three products of half
// their size (a1 b1, a0 b0 and (a0 + a1)(b0 + b1) for the middle words).
// NOLINTNEXTLINE(misc-no-recursion): halves the size at every call.
Number multiply(const Number& a, const Number& b) {
  std::size_t half = std::max(a.size(), b.size()) / 2;
  if (a.size() < 64 || b.size() <= half || a.size() <= half) return multiply_by_rows(a, b);
  Number a0 = words_of(a, 0, half), a1 = words_of(a, half, a.size());
  Number b0 = words_of(b, 0, half), b1 = words_of(b, half, b.size());
  Number low = multiply(a0, b0), high = multiply(a1, b1);
  Number a01(std::max(a0.size(), a1.size()) + 1, 0), b01(std::max(b0.size(), b1.size()) + 1, 0);
  add_at(a01, a0, 0);
  add_at(a01, a1, 0);
  add_at(b01, b0, 0);
  add_at(b01, b1, 0);
  trim(a01);
  trim(b01);
  Number middle = multiply(a01, b01);
  middle.resize(std::max(middle.size(), std::max(low.size(), high.size())), 0);
  subtract(middle, low);
  subtract(middle, high);
  trim(middle);
  Number product(a.size() + b.size() + 1, 0);
  add_at(product, low, 0);
  add_at(product, middle, half);
  add_at(product, high, 2 * half);
  trim(product);
  return product;
}

// n! as the product of the packed factors: runs of them a word at a time,
// then the runs two by two, so the numbers multiplied are of a size.
Number factorial(unsigned n) {
  unsigned tens = 0;
  Number multipliers = packed_factors(n, tens);
  const std::size_t run = 16;
  std::vector<Number> level;
  for (std::size_t k = 0; k < multipliers.size(); k += run) {
    Number product{1};
    for (std::size_t j = k; j < k + run && j < multipliers.size(); ++j)
      multiply_by_word(product, multipliers[j]);
    level.push_back(std::move(product));
  }
  while (level.size() > 1) {
    std::vector<Number> next;
    for (std::size_t k = 0; k + 1 < level.size(); k += 2) next.push_back(multiply(level[k], level[k + 1]));
    if (level.size() % 2 != 0) next.push_back(std::move(level.back()));
    level = std::move(next);
  }
  Number result = std::move(level.front());
  std::uint64_t power = 1;
  for (unsigned k = 0; k < tens % 9; ++k) power *= 10;
  multiply_by_word(result, power);
  result.insert(result.begin(), tens / 9, 0);
  return result;
}

}  // namespace

// Stirling's formula in decimal digits: n log10(n / e) + log10(2 pi n) / 2.
double factorial_digits_estimate(unsigned n) {
  constexpr double inverse_e = 1 / std::numbers::e;
  constexpr double two_pi = 2 * std::numbers::pi;
  double x = n;
  return x * std::log10(x * inverse_e) + 0.5 * std::log10(x * two_pi) + 1;
}

int factorial_word_count(unsigned n) {
  return static_cast<int>((factorial_digits_estimate(n) + 8) * 0.1111111111111111);
}

int compute_factorial(std::span<std::uint32_t> words, unsigned n) {
  const int count = static_cast<int>(words.size());
  if (count < 1) return 0;
  // Stirling's estimate is within a word: no product is made that cannot fit.
  if (n >= 2 && factorial_word_count(n) > count + 1) return 0;
  Number result = n < 2 ? Number{1} : factorial(n);
  if (result.size() > static_cast<std::size_t>(count)) return 0;
  for (int k = 0; k < count; ++k) words[k] = 0;
  for (std::size_t k = 0; k < result.size(); ++k) words[count - 1 - static_cast<int>(k)] = result[k];
  return 1;
}

void print_factorial(int n, std::span<const std::uint32_t> words, int language) {
  const int count = static_cast<int>(words.size());
  int first = 0;
  while (first < count - 1 && words[first] == 0) ++first;
  new_lines(1);
  print_text(language, 3082, "Fact");
  con_printf(" %d", n);
  new_lines(2);
  for (int k = 0; first + k < count; ++k) {
    con_printf(k == 0 ? "%9u" : "%09u", words[first + k]);
    if (k % 8 == 7) new_lines(1);
  }
  new_lines(1);
}

void cmd_factorial(int language) {
  command_title(language, 3067, "Fact");
  command_prompt(language, 3020, "Prim");
  int n = read_integer(3, 6000, language);
  if (!command_confirmed(n, 1500, language)) return;
  std::vector<std::uint32_t> words(factorial_word_count(n));
  compute_factorial(words, n);
  show_main_menu(language);
  print_factorial(n, words, language);
}
