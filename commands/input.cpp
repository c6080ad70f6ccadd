#include "commands/input.h"

#include "platform/console.h"
#include "shell/links.h"
#include "shell/screen.h"
#include "shell/texts.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace {

constexpr long long uint32_top = 4294967295LL;

int saturated(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

void ask_again(int language) {
  new_lines(2);
  print_text(language, 4008, "Input");
}

void show_not_a_number(int language) {
  play_alert();
  new_lines(1);
  print_text(language, 4001, "Input");
  ask_again(language);
}

// "Out of range" and the hint text that asks for a number within it.
void print_range_lead(int language, int hint) {
  print_text(language, 4002, "Input");
  new_lines(2);
  print_text(language, hint, "Input");
  new_lines(2);
}

// The ranges whose message shows the bounds, first match first; a few
// show an upper bound of their own. False for a range that shows none.
bool shown_upper_bound(int min, int max, int value, int& upper) {
  long long above_min = static_cast<long long>(value) - min;
  if (min == 3 && max == 6000) return true;
  if (min == 2 && max == 2147483646) {
    upper = 2147483647;
    return true;
  }
  if (min > 0 && above_min > 1500) return true;
  if (min == 0 && max == 32766) return true;
  if (min == 0 && max == 46339) {
    upper = 46340;
    return true;
  }
  if (min > 0 && max == 32767) return true;
  if (min == 1 && max == 300) return true;
  if (min == 2 && max == 2147483647) return true;
  if (static_cast<long long>(max) - min == 1000) return true;
  return min == 3 && max == 31;
}

// Reads lines until one passes the number-text rule. A line is kept only
// as far as the rule needs: one byte over its 10 is never a number.
std::string read_number_text(int language) {
  for (;;) {
    std::string line = con_read_line(11);
    if (is_number_text(line)) return line;
    show_not_a_number(language);
  }
}

}  // namespace

bool is_number_text(const std::string& text) {
  if (text.size() > 10) return false;
  bool seen_point = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') continue;
    if (c == '-' && i == 0) continue;
    if (c == '.' && i != 0 && !seen_point) {
      seen_point = true;
      continue;
    }
    return false;
  }
  return true;
}

long long text_to_int64(const std::string& text) {
  std::size_t i = 0;
  bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  long long value = 0;
  // At most 10 bytes reach here, so the value stays far inside 64 bits;
  // the cap only guards a caller that skipped the number-text rule: the
  // value stops growing before another digit could overflow it.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value <= (LLONG_MAX - 9) / 10) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

int text_to_integer(const std::string& text) { return saturated(text_to_int64(text)); }

double text_to_real(const std::string& text) {
  double value = 0.0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0.0;
}

int read_integer(int min, int max, int language) {
  for (;;) {
    // Compared in 64 bits, so a 10-digit text above 2147483647 is refused
    // rather than taken as some other number.
    long long v = text_to_int64(read_number_text(language));
    if (v >= min && v <= max) return static_cast<int>(v);
    show_int_range_error(min, max, saturated(v), language);
    ask_again(language);
  }
}

double read_real(double min, double max, int language) {
  for (;;) {
    double v = text_to_real(read_number_text(language));
    if (v >= min && v <= max) return v;
    show_real_range_error(static_cast<int>(std::trunc(min)), static_cast<int>(std::trunc(max)), v,
                          language);
    ask_again(language);
  }
}

long long read_uint32(int language) {
  for (;;) {
    long long v = text_to_int64(read_number_text(language));
    if (v >= 0 && v <= uint32_top) return v;
    play_alert();
    new_lines(1);
    print_range_lead(language, 4003);
    print_range_bounds(language, 0, uint32_top);
    ask_again(language);
  }
}

void print_range_bounds(int language, long long lower, long long upper, const char* gap) {
  print_text(language, 3041, "Rand");
  con_printf("%s%lld", gap, lower);
  con_putchar('\t');
  print_text(language, 3042, "Rand");
  con_printf("%s%lld", gap, upper);
}

void show_int_range_error(int min, int max, int value, int language) {
  play_alert();
  clear_screen();
  new_lines(1);
  int upper = max;
  if (!shown_upper_bound(min, max, value, upper)) return;
  print_range_lead(language, 4003);
  print_range_bounds(language, min, upper, min == 3 && max == 6000 ? " " : "");
}

void show_real_range_error(int min, int max, double, int language) {
  play_alert();
  new_lines(1);
  bool known = (min == 0 && max == 2147483647) || (min == -23169 && max == 23170) ||
               (min == -46339 && max == 46340) || (min == INT_MIN && max == INT_MAX);
  if (!known) return;
  print_range_lead(language, 4004);
  print_range_bounds(language, min, max);
}

int confirm_large_input(int value, int limit, int language) {
  if (value <= limit) return confirm_go_on;
  play_alert();
  new_lines(2);
  print_texts(language, "Input", {{4005, 2}, {4006, 2}, {4007, 1}});
  for (;;) {
    switch (read_key()) {
      case 'y':
        return confirm_go_on;
      case 'n':
        return confirm_cancel;
      case 't':
        show_help(language);
        return confirm_cancel;
      default:
        break;
    }
  }
}

void command_title(int language, int number, const char* section) {
  clear_screen();
  new_lines(1);
  print_text(language, number, section);
}

void command_prompt(int language, int number, const char* section) {
  new_lines(2);
  print_text(language, number, section);
}

bool command_confirmed(int value, int limit, int language) {
  if (confirm_large_input(value, limit, language) == confirm_go_on) return true;
  show_main_menu(language);
  return false;
}

void command_results(int language) {
  show_main_menu(language);
  new_lines(1);
}

void print_count(int language, int count) {
  new_lines(2);
  print_text(language, 3023, "Prim");
  con_printf(" %d", count);
  new_lines(1);
}
