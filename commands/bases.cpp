#include "commands/bases.h"

#include "commands/commands.h"
#include "commands/input.h"
#include "platform/console.h"
#include "screen/screen.h"
#include "screen/texts.h"

#include <algorithm>
#include <cassert>

namespace {

// Digit values 10 and up become the characters from "A" on: "Z" for 35,
// then "[", which follows it in ASCII, for 36.
constexpr unsigned first_letter_digit = 10;
char digit_character(unsigned d) {
  return static_cast<char>(d < first_letter_digit ? '0' + d : 'A' + (d - first_letter_digit));
}

}  // namespace

// A base below 2 would divide by 0 or never end; the buffer holds the 32
// digits of base 2, the longest.
char* to_base_digits(std::uint32_t value, unsigned base, std::span<char, base_digits_size> out) {
  assert(base >= lowest_base && base <= highest_base);
  std::size_t length = 0;
  do {
    out[length++] = digit_character(value % base);
    value /= base;
  } while (value != 0);
  out[length] = '\0';
  std::reverse(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(length));
  return out.data();
}

void print_base_table(std::uint32_t value, int language) {
  char digits[base_digits_size];
  new_lines(1);
  print_text(language, 3010, "Conv");
  con_printf(" %u", value);
  for (unsigned b = 2; b <= 8; b += 2) {
    new_lines(2);
    con_printf("%u:\t    %s", b, to_base_digits(value, b, digits));
    con_printf("    %u:\t    %s", b + 1, to_base_digits(value, b + 1, digits));
  }
  for (unsigned b = 11; b <= 35; b += 3) {
    new_lines(2);
    con_printf("%u:\t  %s", b, to_base_digits(value, b, digits));
    con_printf("  %u:\t  %s", b + 1, to_base_digits(value, b + 1, digits));
    con_printf("  %u:\t  %s", b + 2, to_base_digits(value, b + 2, digits));
  }
  new_lines(1);
}

void cmd_base_conversion(int language) {
  command_title(language, 3068, "Conv");
  command_prompt(language, 3020, "Prim");
  auto value = static_cast<std::uint32_t>(read_uint32(language));
  show_main_menu(language);
  print_base_table(value, language);
}
