#include "commands/input.h"

#include "platform/console.h"
#include "screen/links.h"
#include "screen/screen.h"
#include "screen/texts.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <iterator>
#include <utility>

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

// How a row of the integer readers' range messages matches a read.
enum class Match {
  range,          // min == first and max == second
  far_above_min,  // min > 0 and the value more than `first` above it
  upper,          // min > 0 and max == first
  span,           // max - min == first
};

// A row of the range messages: the reads it matches, the upper bound its
// message shows (the range's own when 0) and the text before each bound.
struct RangeRow {
  Match match;
  long long first;
  long long second;
  long long shown_upper;
  const char* gap;
};

// The ranges whose message shows the bounds, first match first; a read
// that matches none shows no bounds.
constexpr RangeRow range_rows[] = {
    {Match::range, 3, 6000, 0, " "},                // the factorial's n
    {Match::range, 2, 2147483646, 2147483647, ""},  // the primes' start
    {Match::far_above_min, 1500, 0, 0, ""},         // the primes' end, too far
    {Match::range, 0, 32766, 0, ""},                // the random numbers' lower bound
    {Match::range, 0, 46339, 46340, ""},            // the triples' start
    {Match::upper, 32767, 0, 0, ""},                // the random numbers' upper bound
    {Match::range, 1, 300, 0, ""},                  // how many random numbers
    {Match::range, 2, 2147483647, 0, ""},           // divisors and prime factors
    {Match::span, 1000, 0, 0, ""},                  // the triples' end
    {Match::range, 3, 31, 0, ""},                   // the magic square's size
};

bool matches(const RangeRow& row, int min, int max, int value) {
  switch (row.match) {
    case Match::range: return min == row.first && max == row.second;
    case Match::far_above_min: return min > 0 && static_cast<long long>(value) - min > row.first;
    case Match::upper: return min > 0 && max == row.first;
    case Match::span: return static_cast<long long>(max) - min == row.first;
  }
  return false;
}

const RangeRow* range_row(int min, int max, int value) {
  for (const RangeRow& row : range_rows)
    if (matches(row, min, max, value)) return &row;
  return nullptr;
}

// The real reader's ranges whose message shows the bounds.
constexpr std::pair<int, int> real_ranges_shown[] = {
    {0, INT_MAX}, {-23169, 23170}, {-46339, 46340}, {INT_MIN, INT_MAX}};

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
    show_real_range_error(static_cast<int>(std::trunc(min)), static_cast<int>(std::trunc(max)), v, language);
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
  const RangeRow* row = range_row(min, max, value);
  if (row == nullptr) return;
  print_range_lead(language, 4003);
  print_range_bounds(language, min, row->shown_upper != 0 ? row->shown_upper : max, row->gap);
}

void show_real_range_error(int min, int max, double, int language) {
  play_alert();
  new_lines(1);
  if (std::ranges::find(real_ranges_shown, std::pair(min, max)) == std::end(real_ranges_shown)) return;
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
      case 'y': return confirm_go_on;
      case 'n': return confirm_cancel;
      case 't': show_help(language); return confirm_cancel;
      default: break;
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
