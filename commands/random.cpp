#include "commands/random.h"

#include "commands/commands.h"
#include "commands/input.h"
#include "platform/console.h"
#include "screen/screen.h"
#include "screen/texts.h"

#include <cstdint>

namespace {

const char section[] = "Rand";

// The 15-bit linear congruential generator of the Windows C runtime, as if
// seeded with 1, so the numbers are the ones the program always showed.
std::uint32_t random_state = 1;

}  // namespace

int random_draw() {
  random_state = random_state * 214013u + 2531011u;
  return static_cast<int>((random_state >> 16) & 0x7fff);
}

void print_random_numbers(int low, int high, int count) {
  for (int i = 1; i <= count; ++i) {
    int r = random_draw();
    while (r < low || r > high) r = random_draw();
    con_printf("%d,", r);
    if (i % 8 == 0) new_lines(1);
  }
}

void cmd_random(int language) {
  command_title(language, 3037, section);
  new_lines(2);
  print_text(language, 3038, section);
  command_prompt(language, 3020, "Prim");
  int low = read_integer(0, 32766, language);
  command_prompt(language, 3021, "Prim");
  int high = read_integer(low, 32767, language);
  command_prompt(language, 3039, section);
  int count = read_integer(1, 300, language);
  command_results(language);
  print_text(language, 3040, section);
  new_lines(2);
  print_text(language, 3041, section);
  con_printf(" %d\t", low);
  print_text(language, 3042, section);
  con_printf(" %d\t", high);
  print_text(language, 3043, section);
  con_printf(" %d\t", count);
  new_lines(2);
  print_random_numbers(low, high, count);
  new_lines(1);
}
