// Keys c, n, a, d and f: primes, prime factors, divisors, gcd and lcm,
// through the real program.

#include "e2e/number_commands.h"
#include "support/kelvra_pty.h"
#include "support/opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

class NumberTheoryCommand : public testing::TestWithParam<CommandCase> {};

TEST_P(NumberTheoryCommand, PrintsTheWholeScreen) {
  NumberedTextsFolder folder;
  EXPECT_EQ(folder.screens(GetParam().input), numbered_run(GetParam().screens));
}

const std::string primes = title("3019") + prompt("3020");
const std::string factors = title("3044") + prompt("3020");
const std::string divisors = title("3053") + prompt("3020");
const std::string gcd = title("3049") + prompt("3020") + prompt("3050");
const std::string lcm = title("3055") + prompt("3020") + prompt("3021");

const CommandCase cases[] = {
    {"primes_2_to_10", "c2\n10\n",
     primes + prompt("3021") + results + "3022 2 - 10:\n\n 2,3,5,7," + count_line(4)},
    {"primes_nine_break_after_eighth", "c2\n23\n",
     primes + prompt("3021") + results + "3022 2 - 23:\n\n 2,3,5,7,11,13,17,19,\n 23," + count_line(9)},
    {"primes_up_to_largest_end_without_comma", "c2147483646\n2147483647\n",
     primes + prompt("3021") + results + "3022 2147483646 - 2147483647:\n\n 2147483647" + count_line(1)},
    {"primes_start_2147483647_refused", "c2147483647\n2147483629\n2147483640\n",
     primes + range_message("2", "2147483647") + prompt("3021") + results +
         "3022 2147483629 - 2147483640:\n\n 2147483629," + count_line(1)},
    {"primes_end_more_than_1500_above", "c3\n1504\n3\n",
     primes + prompt("3021") + range_message("3", "1503") + results + "3022 3 - 3:\n\n 3," + count_line(1)},
    {"primes_end_below_start", "c8\n7\nx\n11\n",
     primes + prompt("3021") + range_message_without_bounds + "\a\n 4001\n\n 4008" + results +
         "3022 8 - 11:\n\n 11," + count_line(1)},
    {"factors_1024_ask_nothing", "n1024\n",
     factors + results + "3045 1024:\n\n 2*2*2*2*2*2*2*2*2*2" + count_line(10)},
    {"factors_even_above_limit_ask_nothing", "n2000000000\n",
     factors + results + "3045 2000000000:\n\n 2*2*2*2*2*2*2*2*2*2*5*5*5*5*5*5*5*5*5" + count_line(19)},
    {"factors_largest_prime_after_yes", "n2147483647\nxy",
     factors + confirmation + results + "3045 2147483647:\n\n 2147483647\n\n 3046" + count_line(1)},
    {"factors_cancelled_with_upper_n", "n2147483647\nN", factors + confirmation + numbered_menu},
    {"factors_below_2_refused", "n1\n6\n",
     factors + range_message("2", "2147483647") + results + "3045 6:\n\n 2*3" + count_line(2)},
    {"divisors_of_2", "a2\n", divisors + results + "3054 2\n\n 1,2," + count_line(2)},
    {"divisors_of_36_root_once", "a36\n",
     divisors + results + "3054 36\n\n 1,36,2,18,3,12,4,9,\n 6," + count_line(9)},
    {"gcd_12_18", "d12\n18\n", gcd + results + "3051 12, 18:\n\n 6\n "},
    {"gcd_coprime", "d8\n9\n", gcd + results + "3051 8, 9:\n\n 1\n\n 3052\n "},
    {"gcd_with_1_not_called_coprime", "d1\n7\n", gcd + results + "3051 1, 7:\n\n 1\n "},
    {"gcd_large_first_small_second_asks_nothing", "d1000000000\n5\n",
     gcd + results + "3051 1000000000, 5:\n\n 5\n "},
    {"gcd_large_second_asks", "d5\n1000000000\nY",
     gcd + confirmation + results + "3051 5, 1000000000:\n\n 5\n "},
    {"gcd_equal_large_asks_nothing", "d1000000000\n1000000000\n",
     gcd + results + "3051 1000000000, 1000000000:\n\n 1000000000\n "},
    {"gcd_largest", "d2147483646\n2147483647\ny",
     gcd + confirmation + results + "3051 2147483646, 2147483647:\n\n 1\n\n 3052\n "},
    {"gcd_cancelled", "d2\n2147483647\nn", gcd + confirmation + numbered_menu},
    {"gcd_zero_refused_without_bounds", "d0\n4\n6\n",
     title("3049") + prompt("3020") + range_message_without_bounds + prompt("3050") + results +
         "3051 4, 6:\n\n 2\n "},
    {"lcm_largest", "f46340\n46339\n", lcm + results + "3056 46340, 46339\n\n 2147349260\n "},
    {"lcm_above_46340_refused", "f46341\n4\n6\n",
     title("3055") + prompt("3020") + range_message("1", "46340") + prompt("3021") + results +
         "3056 4, 6\n\n 12\n "},
};

INSTANTIATE_TEST_SUITE_P(Cases, NumberTheoryCommand, testing::ValuesIn(cases),
                         [](const auto& test) { return case_name(test.param); });

TEST(NumberTheoryCommand, HelpKeyCancelsAndOpensTheHelp) {
  NumberedTextsFolder folder;
  write_opener(folder, 0, "opened.txt");
  KelvraFolder::RunOptions setup;
  setup.path_prefix = folder.file("bin");
  RunResult r = folder.run("n2147483647\nTq", setup);
  EXPECT_EQ(r.output, numbered_run(factors + confirmation + numbered_menu));
  // The opener runs detached, after the program has ended.
  EXPECT_EQ(read_once_made(folder, "opened.txt"), "help.chm\n");
}

// At a terminal the heading and the factors of the largest inputs follow
// the confirmation.
TEST(NumberTheoryCommand, FactorsOfTheLargestInputsFollowTheConfirmation) {
  const struct {
    const char* number;
    std::string factors;
  } searches[] = {
      {"2147483647", "2147483647\n\n 3046" + count_line(1)},
      {"2147483643", "3*715827881" + count_line(2)},
  };
  for (const auto& c : searches) {
    NumberedTextsFolder folder;
    PtyRun tty(folder.path(), "'" + staged_kelvra() + "'");
    ASSERT_TRUE(tty.read_until(at_terminal(numbered_menu)));
    tty.send("n");
    ASSERT_TRUE(tty.read_until(at_terminal(factors)));
    tty.send(std::string(c.number) + "\r");
    ASSERT_TRUE(tty.read_until(at_terminal(confirmation))) << c.number;
    tty.take();
    tty.send("y");
    std::string shown = at_terminal(results + "3045 " + c.number + ":\n\n " + c.factors);
    ASSERT_TRUE(tty.read_until(shown)) << c.number;
    EXPECT_EQ(tty.take(), shown) << c.number;
    tty.send("q");
    EXPECT_EQ(tty.wait(), 0);
  }
}

}  // namespace
