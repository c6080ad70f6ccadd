// Key v: n! printed in full, through the real program.

#include "e2e/numbered_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::string prompt = cls + "\n 3067\n\n 3020";

std::string result(int n, const std::string& digits) {
  return numbered_menu + "\n 3082 " + std::to_string(n) + "\n\n " + digits + "\n ";
}

struct FactorialCase {
  const char* name;
  int n;
  const char* digits;
};

class Factorial : public testing::TestWithParam<FactorialCase> {};

TEST_P(Factorial, PrintsGroupsOfNineDigits) {
  const FactorialCase& c = GetParam();
  NumberedTextsFolder folder;
  EXPECT_EQ(folder.screens("v" + std::to_string(c.n) + "\n"), numbered_run(prompt + result(c.n, c.digits)));
}

const FactorialCase factorial_cases[] = {
    {"three_fills_nine_columns", 3, "        6"},
    {"ten", 10, "  3628800"},
    {"thirteen_takes_two_groups", 13, "        6227020800"},
    {"twenty_one_takes_three", 21, "       51090942171709440000"},
    {"eight_groups_a_line", 75,
     "       24809140811395398091946477116594033660926243886570122837795894512\n "
     "655842677572867409443815424000000000000000000"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Factorial, testing::ValuesIn(factorial_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(FactorialInput, OutOfRangeShowsThreeTo6000) {
  NumberedTextsFolder folder;
  std::string refused = "\a" + cls + "\n 4002\n\n 4003\n\n 3041 3\t3042 6000\n\n 4008";
  EXPECT_EQ(folder.screens("v2\n6001\n3\n"),
            numbered_run(prompt + refused + refused + result(3, "        6")));
}

TEST(FactorialInput, AboveFifteenHundredAsksFirst) {
  NumberedTextsFolder folder;
  EXPECT_EQ(folder.screens("v1501\nN"), numbered_run(prompt + confirmation + numbered_menu));
  std::string went_on = folder.screens("v1501\nY");
  EXPECT_NE(went_on.find(prompt + confirmation + numbered_menu + "\n 3082 1501\n\n "), std::string::npos);
  std::string at_limit = folder.screens("v1500\n");
  EXPECT_NE(at_limit.find(prompt + numbered_menu + "\n 3082 1500\n\n "), std::string::npos);
}

// The printed digits of 6000!, line breaks taken out, as a number modulo p.
std::uint64_t modulo(const std::string& digits, std::uint64_t p) {
  std::uint64_t r = 0;
  for (char d : digits) r = (r * 10 + static_cast<std::uint64_t>(d - '0')) % p;
  return r;
}

TEST(FactorialInput, SixThousandPrintsAllItsDigits) {
  NumberedTextsFolder folder;
  std::string head = prompt + confirmation + numbered_menu + "\n 3082 6000\n\n ";
  std::string out = folder.screens("v6000\ny");
  ASSERT_EQ(out.substr(0, colours_on.size() + numbered_menu.size() + head.size()),
            colours_on + numbered_menu + head);
  std::string tail = "\n " + leave;
  ASSERT_EQ(out.substr(out.size() - tail.size()), tail);
  std::string body = out.substr(colours_on.size() + numbered_menu.size() + head.size());
  body.resize(body.size() - tail.size());

  // 2230 groups: 278 full lines of eight, then six; the first group is
  // padded with blanks to nine columns.
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; at <= body.size(); at = end + 2) {
    end = body.find("\n ", at);
    if (end == std::string::npos) end = body.size();
    lines.push_back(body.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), 279u);
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) EXPECT_EQ(lines[k].size(), 72u) << k;
  EXPECT_EQ(lines.back().size(), 54u);
  EXPECT_EQ(lines[0].substr(0, 4), "    ");
  std::string digits;
  for (const auto& line : lines) digits += line;
  digits = digits.substr(4);
  ASSERT_EQ(digits.size(), 20066u);
  ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_NE(digits[0], '0');
  EXPECT_EQ(digits.size() - digits.find_last_not_of('0') - 1, 1498u);  // trailing zeros

  for (std::uint64_t p : {1000000007ull, 998244353ull, 2147483629ull}) {
    std::uint64_t expected = 1;
    for (std::uint64_t i = 2; i <= 6000; ++i) expected = expected * i % p;
    EXPECT_EQ(modulo(digits, p), expected) << "modulo " << p;
  }
}

}  // namespace
