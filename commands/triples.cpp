#include "commands/triples.h"

#include "commands/arithmetic.h"
#include "commands/commands.h"
#include "commands/input.h"
#include "platform/console.h"
#include "screen/screen.h"
#include "screen/texts.h"

// For each a and b only one c can have c² = a² + b², so it is computed
// rather than searched for; the triples and their order stay the same.
int list_pythagorean_triples(int from, int to) {
  int count = 0;
  for (long long a = from; a <= to; ++a) {
    for (long long b = a; b <= to; ++b) {
      long long sum = a * a + b * b;
      long long c = integer_sqrt(sum);
      if (c > to || c >= a + b || c * c != sum) continue;
      con_printf("%lld,%lld,%lld    ", a, b, c);
      ++count;
      if (count % 6 == 0) new_lines(1);
    }
  }
  return count;
}

void cmd_pythagorean(int language) {
  command_title(language, 3047, "Pyno");
  command_prompt(language, 3020, "Prim");
  int from = read_integer(0, 46339, language);
  command_prompt(language, 3021, "Prim");
  int to = read_integer(from, from + 1000, language);
  command_results(language);
  print_text(language, 3048, "Pyno");
  con_printf(" %d - %d", from, to);
  new_lines(2);
  print_count(language, list_pythagorean_triples(from, to));
}
