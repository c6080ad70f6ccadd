// Digits of a number in the bases 2 to 37.

#include "commands/bases.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct BaseCase {
  const char* name;
  std::uint32_t value;
  unsigned base;
  const char* expected;
};

class ToBase : public testing::TestWithParam<BaseCase> {};

TEST_P(ToBase, WritesMostSignificantDigitFirst) {
  const BaseCase& c = GetParam();
  char out[base_digits_size];
  const char* digits = to_base_digits(c.value, c.base, out);
  EXPECT_EQ(digits, out);
  EXPECT_STREQ(out, c.expected);
}

const BaseCase base_cases[] = {
    {"zero_binary", 0, 2, "0"},
    {"zero_base_37", 0, 37, "0"},
    {"b36_binary", 36, 2, "100100"},
    {"b36_base_36", 36, 36, "10"},
    {"b36_base_37_is_bracket", 36, 37, "["},
    {"b255_binary", 255, 2, "11111111"},
    {"b255_hex", 255, 16, "FF"},
    {"b255_base_37", 255, 37, "6X"},
    {"b100_base_9", 100, 9, "121"},
    {"max_binary", 4294967295u, 2, "11111111111111111111111111111111"},
    {"max_base_3", 4294967295u, 3, "102002022201221111210"},
    {"max_hex", 4294967295u, 16, "FFFFFFFF"},
    {"max_base_36", 4294967295u, 36, "1Z141Z3"},
    {"max_base_37", 4294967295u, 37, "1OYOZN6"},
    {"top_bit_octal", 2147483648u, 8, "20000000000"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ToBase, testing::ValuesIn(base_cases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
