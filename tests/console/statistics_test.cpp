// The running sum of the statistics gives, bit for bit, what summing the
// whole table after every entry gave, and so do the screens.

#include "commands/commands.h"
#include "commands/statistics.h"
#include "console_screen.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

// A value as a user may type it (at most 10 bytes), of any size.
std::string random_value_text(std::mt19937& random) {
  std::string text = random() % 3 == 0 ? "-" : "";
  int digits = 1 + static_cast<int>(random() % 9);
  for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + random() % 10);
  if (random() % 2 && text.size() < 9) text += "." + std::to_string(random() % 10);
  return text;
}

// Results as the command printed them when it summed the whole table for
// every screen.
std::string results_from_table(const std::vector<double>& slots, int count) {
  std::span<const double> data(slots.data() + 1, static_cast<std::size_t>(count));
  double sum = sum_values(data);
  double variance = variance_of(data);
  char text[400];
  std::snprintf(text, sizeof text,
                "\x1b[H\x1b[2J\n 3077 %d\t3078 %f\n\n 3074\n\n \t%f\n\n 3075\t%f\n\n 3076\t%f", count, sum,
                sum / count, variance, std::sqrt(variance));
  return text;
}

using Statistics = ConsoleScreen;

TEST_F(Statistics, RandomSessionsShowWhatSummingTheWholeTableShowed) {
  const std::string next = "\n\n 3072\n\n 3073\x1b[H\x1b[2J\n\n ";
  std::mt19937 random(1701);
  for (int session = 0; session < 20; ++session) {
    std::vector<double> slots(stat_table_size + 1, 0.0);
    int count = 0;
    std::string input, expected = "\x1b[H\x1b[2J\n 3069";
    bool correcting = false;
    for (int entry = 0; entry < 300; ++entry) {
      std::string value = random_value_text(random);
      if (correcting) {
        int position = static_cast<int>(random() % static_cast<unsigned>(count + 3));
        input += std::to_string(position) + "\n" + value + "\n";
        expected += "3070\n\n 3071";
        slots[position] = std::stod(value);
      } else {
        input += value + "\n";
        expected += "\n\n 3020";
        slots[++count] = std::stod(value);
      }
      expected += results_from_table(slots, count) + next;
      correcting = random() % 4 == 0;
      input += correcting ? "m" : "a";
    }
    input.back() = 'f';
    feed(input);
    cmd_statistics(language_english);
    EXPECT_EQ(output(), expected + main_menu) << session;
  }
}

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// The sums and variances themselves, at every step, over values whose
// additions round.
TEST(StatTable, AgreesBitForBitWithTheWholeTableSums) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> spread(-2147483648.0, 2147483647.0);
  StatTable table;
  std::vector<double> slots(stat_table_size + 1, 0.0);
  int count = 0;
  for (int step = 0; step < 4000; ++step) {
    double value = random() % 2 ? spread(random) : spread(random) * 1e-9;
    if (step % 7 == 3) {
      int position = static_cast<int>(random() % static_cast<unsigned>(count + 2));
      table.correct(position, value);
      slots[position] = value;
    } else {
      table.add(value);
      slots[++count] = value;
    }
    ASSERT_EQ(table.count(), count);
    std::span<const double> data(slots.data() + 1, static_cast<std::size_t>(count));
    ASSERT_EQ(bits(table.sum()), bits(sum_values(data))) << step;
    ASSERT_EQ(bits(table.variance()), bits(variance_of(data))) << step;
  }
}

}  // namespace
