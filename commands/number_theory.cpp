#include "commands/number_theory.h"

#include "commands/arithmetic.h"
#include "commands/commands.h"
#include "commands/input.h"
#include "platform/console.h"
#include "screen/screen.h"
#include "screen/texts.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// Trial division by odd j below floor(sqrt(x)) + 3, with the loop's own
// test of where it stopped; x is odd and at least 3. Every value fits 32
// bits, whose division is the faster one.
bool is_odd_prime(std::uint32_t x) {
  std::uint32_t n = static_cast<std::uint32_t>(std::sqrt(static_cast<double>(x))) + 3;
  std::uint32_t j = 3;
  while (j < n && x % j != 0) j += 2;
  return (j > n ? j - n : n - j) <= 1;
}

// A line break before every ninth, seventeenth, ... item of a list.
void break_after_eight(int count) {
  if (count != 0 && count % 8 == 0) new_lines(1);
}

}  // namespace

// NOLINTNEXTLINE(misc-no-recursion): it calls itself once, for INT_MAX.
int list_primes(int from, int to) {
  if (to == INT_MAX) {
    int count = list_primes(from, INT_MAX - 1);
    con_printf("%d", INT_MAX);
    return count + 1;
  }
  int count = 0;
  if (from == 2) {
    con_print("2,");
    count = 1;
  }
  // to < INT_MAX here, so x never wraps.
  for (auto x = static_cast<std::uint32_t>(from); x <= static_cast<std::uint32_t>(to); ++x) {
    if (x % 2 == 0 || !is_odd_prime(x)) continue;
    break_after_eight(count);
    con_printf("%u,", x);
    ++count;
  }
  return count;
}

int print_prime_factors(int n) {
  int count = 0;
  auto rest = static_cast<std::uint32_t>(n);
  auto print_factor = [&count](std::uint32_t factor) {
    con_printf(count == 0 ? "%u" : "*%u", factor);
    ++count;
  };
  auto divide_out = [&rest, &print_factor](std::uint32_t j) {
    while (rest % j == 0) {
      rest /= j;
      print_factor(j);
    }
  };
  if (rest < 2) return 0;
  divide_out(2);
  divide_out(3);
  // The other candidates are 6k - 1 and 6k + 1.
  for (std::uint32_t j = 5, step = 2; std::uint64_t{j} * j <= rest; j += step, step = 6 - step) divide_out(j);
  if (rest > 1) print_factor(rest);
  return count;
}

int print_prime_factors_by_full_search(int n) {
  int count = 0;
  // Each factor shows at once: the search for the next can take seconds.
  auto print_factor = [&count](unsigned factor) {
    con_printf(count == 0 ? "%u" : "*%u", factor);
    con_flush();
    ++count;
  };
  // Unsigned, so that j + 2 after the largest 32-bit value does not wrap.
  unsigned rest = static_cast<unsigned>(n);
  while (rest != 0 && rest % 2 == 0) {
    rest /= 2;
    print_factor(2);
  }
  for (unsigned j = 3; j <= rest; j += 2) {
    while (rest % j == 0) {
      rest /= j;
      print_factor(j);
    }
  }
  return count;
}

int list_divisors(int n) {
  int count = 0;
  int root = static_cast<int>(integer_sqrt(n));
  for (int j = 1; j <= root; ++j) {
    if (n % j != 0) continue;
    break_after_eight(count);
    if (static_cast<long long>(j) * j == n) {
      con_printf("%d,", j);
      count += 1;
    } else {
      con_printf("%d,%d,", j, n / j);
      count += 2;
    }
  }
  return count;
}

// Euclid's algorithm: the number a count down from the smaller one finds
// first, in a few steps.
int gcd_by_search(int a, int b) {
  if (a == b) return a;
  int m = a < b ? a : b;
  if (m < 1) return m;
  while (b != 0) {
    int r = a % b;
    a = b;
    b = r;
  }
  return a;
}

// The first i in 1..b with a·i a multiple of b is b / gcd(a, b), so the
// least common multiple is a / gcd(a, b) · b, which stays within an int.
int lcm_by_search(int a, int b) {
  if (b < 1) return a;
  if (a < 1) return 0;  // the search finds no pair
  return static_cast<int>(static_cast<long long>(a / gcd_by_search(a, b)) * b);
}

void cmd_primes(int language) {
  command_title(language, 3019, "Prim");
  command_prompt(language, 3020, "Prim");
  int start = read_integer(2, INT_MAX - 1, language);
  command_prompt(language, 3021, "Prim");
  int end = read_integer(start, start > 2147482147 ? INT_MAX : start + 1500, language);
  command_results(language);
  print_text(language, 3022, "Prim");
  con_printf(" %d - %d:", start, end);
  new_lines(2);
  print_count(language, list_primes(start, end));
}

void cmd_prime_factors(int language) {
  command_title(language, 3044, "Pdiv");
  command_prompt(language, 3020, "Prim");
  int n = read_integer(2, INT_MAX, language);
  // Odd numbers above the limit are confirmed first, as they always were.
  if (n % 2 != 0 && !command_confirmed(n, 2000000000, language)) return;
  command_results(language);
  print_text(language, 3045, "Pdiv");
  con_printf(" %d:", n);
  new_lines(2);
  int count = print_prime_factors(n);
  if (count == 1) {
    new_lines(2);
    print_text(language, 3046, "Pdiv");
  }
  print_count(language, count);
}

void cmd_divisors(int language) {
  command_title(language, 3053, "Divi");
  command_prompt(language, 3020, "Prim");
  int n = read_integer(2, INT_MAX, language);
  command_results(language);
  print_text(language, 3054, "Divi");
  con_printf(" %d", n);
  new_lines(2);
  print_count(language, list_divisors(n));
}

void cmd_gcd(int language) {
  command_title(language, 3049, "MaCD");
  command_prompt(language, 3020, "Prim");
  int a = read_integer(1, INT_MAX, language);
  command_prompt(language, 3050, "MaCD");
  int b = read_integer(1, INT_MAX, language);
  const int limit = 960000000;
  if (a != b && (a > limit || b > limit) && !command_confirmed(b, limit, language)) return;
  command_results(language);
  print_text(language, 3051, "MaCD");
  con_printf(" %d, %d:", a, b);
  new_lines(2);
  int divisor = gcd_by_search(a, b);
  con_printf("%d", divisor);
  if (a != 1 && b != 1 && divisor == 1) {
    new_lines(2);
    print_text(language, 3052, "MaCD");
  }
  new_lines(1);
}

void cmd_lcm(int language) {
  command_title(language, 3055, "MiCM");
  command_prompt(language, 3020, "Prim");
  int a = read_integer(1, 46340, language);
  command_prompt(language, 3021, "Prim");
  int b = read_integer(1, 46340, language);
  command_results(language);
  print_text(language, 3056, "MiCM");
  con_printf(" %d, %d", a, b);
  new_lines(2);
  con_printf("%d", lcm_by_search(a, b));
  new_lines(1);
}
