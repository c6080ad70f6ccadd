// Number texts, their conversions, the readers' screens and the confirmation.

#include "commands/input.h"
#include "console_screen.h"

#include <gtest/gtest.h>

#include <climits>

#include <sys/resource.h>

namespace {

TEST(NumberText, FollowsTheRule) {
  for (const char* text :
       {"123", "-45", "3.5", "7.", "-.5", "", "-", "-.", "-999999999", "9999999999", "0123456789"})
    EXPECT_TRUE(is_number_text(text)) << '"' << text << '"';
  for (const char* text : {".5", "1.2.3", "--1", "1-2", " 12", "12 ", "+3", "12345678901", "-2147483648",
                           "1e5", "\xd2\xbb", "1,5"})
    EXPECT_FALSE(is_number_text(text)) << '"' << text << '"';
}

struct Conversion {
  const char* text;
  int integer;
  long long int64;
  double real;
};

TEST(NumberText, Converts) {
  const Conversion cases[] = {
      {"", 0, 0, 0.0},
      {"-", 0, 0, 0.0},
      {"-.", 0, 0, 0.0},
      {"12.9", 12, 12, 12.9},
      {"-.5", 0, 0, -0.5},
      {"7.", 7, 7, 7.0},
      {"-999999999", -999999999, -999999999, -999999999.0},
      {"2147483647", INT_MAX, 2147483647LL, 2147483647.0},
      // Above 32 bits the integer conversion holds at the largest value.
      {"2147483648", INT_MAX, 2147483648LL, 2147483648.0},
      {"9999999999", INT_MAX, 9999999999LL, 9999999999.0},
      // Past the rule's 10 bytes the 64-bit value stops growing instead of
      // overflowing.
      {"99999999999999999999999", INT_MAX, 999999999999999999LL, 1e23},
  };
  for (const Conversion& c : cases) {
    EXPECT_EQ(text_to_integer(c.text), c.integer) << c.text;
    EXPECT_EQ(text_to_int64(c.text), c.int64) << c.text;
    EXPECT_DOUBLE_EQ(text_to_real(c.text), c.real) << c.text;
  }
}

const std::string alert = "\a";
const std::string again = "\n\n 4008";
const std::string not_a_number = alert + "\n 4001" + again;

struct IntegerRead {
  const char* name;
  int min, max;
  std::string input;
  std::string screen;
  int value;
};

class ReadInteger : public ConsoleScreen, public testing::WithParamInterface<IntegerRead> {};

TEST_P(ReadInteger, ShowsTheScreenAndReturns) {
  const IntegerRead& c = GetParam();
  feed(c.input);
  EXPECT_EQ(read_integer(c.min, c.max, language_english), c.value);
  EXPECT_EQ(output(), c.screen);
}

const std::string no_row = alert + cls + "\n " + again;

const IntegerRead integer_reads[] = {
    {"first_good_line_prints_nothing", 2, 10, "5\n", "", 5},
    {"not_a_number_then_good", 2, 10, "abc\n 5\n5\n", not_a_number + not_a_number, 5},
    {"empty_line_is_zero_in_range", 0, 2147483647, "\n", "", 0},
    {"empty_line_is_zero_out_of_range", 2, 2147483647, "\n3\n", range_message("2", "2147483647"), 3},
    {"fraction_dropped", 2, 2147483647, "12.9\n", "", 12},
    {"crlf_line_end", 2, 10, "7\r\n", "", 7},
    {"very_long_line_is_not_a_number", 2, 10, std::string(100000, '1') + "\n3\n", not_a_number, 3},
    {"factorial_bounds_with_blanks", 3, 6000, "2\n3\n", range_message(" 3", " 6000"), 3},
    {"prim_start_shows_2147483647", 2, 2147483646, "2147483647\n9\n", range_message("2", "2147483647"), 9},
    {"far_above_min", 100, 1600, "1602\n1600\n", range_message("100", "1600"), 1600},
    {"prim_end_below_start_shows_no_bounds", 100, 1600, "99\n100\n", no_row, 100},
    {"rand_lower", 0, 32766, "32767\n0\n", range_message("0", "32766"), 0},
    {"pyno_start_shows_46340", 0, 46339, "46340\n1\n", range_message("0", "46340"), 1},
    {"rand_upper", 5, 32767, "4\n5\n", range_message("5", "32767"), 5},
    {"rand_count", 1, 300, "301\n1\n", range_message("1", "300"), 1},
    {"pdiv", 2, 2147483647, "1\n2\n", range_message("2", "2147483647"), 2},
    {"pyno_end", 0, 1000, "1001\n1000\n", range_message("0", "1000"), 1000},
    {"masq", 3, 31, "32\n31\n", range_message("3", "31"), 31},
    {"rema_dividend_shows_no_bounds", 0, 2147483647, "-1\n0\n", no_row, 0},
    {"minus_2147483648_is_not_a_number", INT_MIN, 1000, "-2147483648\n-999999999\n", not_a_number,
     -999999999},
    // Refused, not taken as 2147483647 or as the low 32 bits of the value.
    {"ten_digits_above_32_bits_refused", 1, 2147483647, "9999999999\n7\n", range_message("1", "2147483647"),
     7},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadInteger, testing::ValuesIn(integer_reads),
                         [](const auto& test) { return std::string(test.param.name); });

using Readers = ConsoleScreen;

TEST_F(Readers, RealRangeMessageForKnownPairsOnly) {
  feed("0\n7.9\n");
  EXPECT_DOUBLE_EQ(read_real(0.00001, 1000000000.0, language_english), 7.9);
  EXPECT_EQ(output(), alert + "\n " + again);

  feed("-1\n-.5\n0.5\n");
  EXPECT_DOUBLE_EQ(read_real(0.0, 2147483647.0, language_english), 0.5);
  EXPECT_EQ(output(), alert + "\n 4002\n\n 4004\n\n 30410\t30422147483647" + again + alert +
                          "\n 4002\n\n 4004\n\n 30410\t30422147483647" + again);

  feed("x\n23171\n-23169\n");
  EXPECT_DOUBLE_EQ(read_real(-23169.0, 23170.0, language_english), -23169.0);
  EXPECT_EQ(output(), not_a_number + alert + "\n 4002\n\n 4004\n\n 3041-23169\t304223170" + again);
}

TEST_F(Readers, Unsigned32) {
  const std::string message = alert + "\n 4002\n\n 4003\n\n 30410\t30424294967295" + again;
  feed("-5\n4294967296\n4294967295\n");
  EXPECT_EQ(read_uint32(language_english), 4294967295LL);
  EXPECT_EQ(output(), message + message);

  feed("5.\n");
  EXPECT_EQ(read_uint32(language_english), 5);
  EXPECT_EQ(output(), "");
}

long peak_memory_kb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Lines of any length are read safely: only the bytes that the number-text
// rule needs are kept, so the memory taken does not grow with the line.
TEST_F(Readers, AHugeLineIsNotHeldInMemory) {
  const std::size_t length = 64 << 20;
  feed(std::string(length, '7') + "\r\n3\n");
  long before = peak_memory_kb();
  EXPECT_EQ(read_integer(2, 10, language_english), 3);
  EXPECT_LT(peak_memory_kb() - before, static_cast<long>(length / 1024 / 4));
  EXPECT_EQ(output(), not_a_number);
}

TEST_F(Readers, ConfirmationAtTheLimitAsksNothing) {
  EXPECT_EQ(confirm_large_input(24, 24, language_english), confirm_go_on);
  EXPECT_EQ(output(), "");
}

TEST_F(Readers, ConfirmationKeysInEitherCase) {
  const std::string question = alert + "\n\n 4005\n\n 4006\n\n 4007\n ";
  const struct {
    const char* keys;
    int answer;
  } cases[] = {
      {"y", confirm_go_on},  {"Y", confirm_go_on},  {"x\r5Y", confirm_go_on},
      {"n", confirm_cancel}, {"N", confirm_cancel},
  };  // t and T open the help: run through the program
  for (const auto& c : cases) {
    feed(c.keys);
    EXPECT_EQ(confirm_large_input(25, 24, language_english), c.answer) << c.keys;
    EXPECT_EQ(output(), question) << c.keys;
  }
}

// Each piece of the command screens alone, so a line feed or a blank that
// moves from one piece to the next is seen.
TEST_F(Readers, CommandScreenPiecesEachPrintTheirOwnPart) {
  const struct {
    const char* name;
    void (*print)();
    std::string screen;
  } pieces[] = {
      {"title", [] { command_title(language_english, 3019, "Prim"); }, cls + "\n 3019"},
      {"prompt", [] { command_prompt(language_english, 3020, "Prim"); }, "\n\n 3020"},
      {"results", [] { command_results(language_english); }, main_menu + "\n "},
      {"count", [] { print_count(language_english, 4); }, "\n\n 3023 4\n "},
  };
  for (const auto& piece : pieces) {
    piece.print();
    EXPECT_EQ(output(), piece.screen) << piece.name;
  }
}

}  // namespace
