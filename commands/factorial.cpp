#include "commands/factorial.h"

#include "commands/commands.h"
#include "commands/input.h"
#include "platform/console.h"
#include "shell/screen.h"
#include "shell/texts.h"

#include <cmath>
#include <vector>

namespace {

constexpr std::uint64_t word_base = 1000000000;

// The next multiplier from factor i on, below 10^9: three or two
// consecutive factors in one pass over the number, single ones for the last
// steps so that no factor above n is taken.
std::uint64_t next_multiplier(std::uint64_t& i, std::uint64_t n) {
  std::uint64_t m = i;
  bool more_to_come = i + 3 < n;
  if (more_to_come && i + 2 < 1002) {
    m = i * (i + 1) * (i + 2);
    i += 3;
  } else if (more_to_come && i + 2 < 31623) {
    m = i * (i + 1);
    i += 2;
  } else {
    i += 1;
  }
  return m;
}

}  // namespace

double factorial_digits_estimate(unsigned n) {
  double x = n;
  return x * std::log10(x * 0.36787944117144233) + 0.5 * std::log10(x * 6.283185307179586) + 1;
}

int factorial_word_count(unsigned n) {
  return static_cast<int>((factorial_digits_estimate(n) + 8) * 0.1111111111111111);
}

int compute_factorial(std::uint32_t* words, int count, unsigned n) {
  if (count < 1) return 0;
  for (int k = 0; k < count; ++k) words[k] = 0;
  words[count - 1] = 1;
  int top = count - 2;
  std::uint64_t i = 2;
  while (i <= n) {
    std::uint64_t m = next_multiplier(i, n);
    std::uint64_t carry = 0;
    for (int k = count - 1; k > top; --k) {
      std::uint64_t t = words[k] * m + carry;
      words[k] = static_cast<std::uint32_t>(t % word_base);
      carry = t / word_base;
    }
    if (carry != 0) {
      if (top < 0) return 0;
      words[top--] = static_cast<std::uint32_t>(carry);
    }
  }
  return 1;
}

void print_factorial(int n, const std::uint32_t* words, int count, int language) {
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
  compute_factorial(words.data(), static_cast<int>(words.size()), n);
  show_main_menu(language);
  print_factorial(n, words.data(), static_cast<int>(words.size()), language);
}
