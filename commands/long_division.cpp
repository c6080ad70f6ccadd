#include "commands/long_division.h"

#include "commands/commands.h"
#include "commands/input.h"
#include "platform/console.h"
#include "screen/screen.h"
#include "screen/texts.h"

#include <climits>
#include <cmath>

namespace {

// The divisor as the reader takes it and the command uses it: typed as a
// real, cut toward zero. A value that cuts to 0 is refused with the range
// 1 to 1000000000 and read again, so nothing is ever divided by 0.
int read_divisor(int language) {
  for (;;) {
    int divisor = static_cast<int>(std::trunc(read_real(0.00001, 1000000000.0, language)));
    if (divisor >= 1) return divisor;
    play_alert();
    new_lines(1);
    print_text(language, 3090, "Rema");
    new_lines(2);
    print_range_bounds(language, 1, 1000000000);
    new_lines(2);
    print_text(language, 4008, "Input");
  }
}

}  // namespace

void print_decimal_expansion(int dividend, int divisor, int digits) {
  if (divisor < 1) return;
  int quotient = dividend / divisor;
  con_printf("%d.", quotient);
  // r · 10 reaches almost 10^10 for divisors near 10^9.
  long long rest = dividend - static_cast<long long>(quotient) * divisor;
  for (int i = 1; i <= digits; ++i) {
    rest *= 10;
    con_printf("%lld", rest / divisor);
    rest %= divisor;
    if (i % 60 == 0) new_lines(1);
  }
}

void cmd_remainder(int language) {
  command_title(language, 3011, "Rema");
  command_prompt(language, 3012, "Rema");
  int dividend = read_integer(0, INT_MAX, language);
  command_prompt(language, 3013, "Rema");
  int divisor = read_divisor(language);
  command_prompt(language, 3084, "Rema");
  int places = read_integer(INT_MIN, 1000, language);
  command_results(language);
  print_text(language, 3014, "Rema");
  con_printf(" %d    ", dividend);
  print_text(language, 3024, "Rema");
  con_printf(" %d    ", divisor);
  print_text(language, 3035, "Rema");
  con_printf(" %d    ", places);
  new_lines(2);
  print_text(language, 3036, "Rema");
  new_lines(2);
  if (dividend == 0) {
    con_print("0");
  } else {
    print_decimal_expansion(dividend, divisor, places);
  }
  new_lines(1);
}
