#pragma once
// Running statistics of a list of values (key j).

#include <cstddef>
#include <span>
#include <vector>

// Room of the value table; positions 1 to this hold values.
inline constexpr int stat_table_size = 32768;

// The sum of the values, first to last; 0 for none.
double sum_values(std::span<const double> values);

// The population variance of the values: the mean squared distance from
// their mean, divided by their number (not a number for none).
double variance_of(std::span<const double> values);

// The same with the mean given: one pass over the values.
double variance_about(std::span<const double> values, double mean);

// The command's value table, slot 0 for position 0 and the data in slots 1
// to count, with the sum of the data as sum_values() gives it: after an
// addition the sum before plus the new value, the same additions in the
// same order; after a correction summed again.
class StatTable {
public:
  StatTable();
  void add(double value);                    // count < stat_table_size
  void correct(int position, double value);  // 0 <= position <= stat_table_size
  int count() const { return count_; }
  double sum() const { return sum_; }
  double variance() const { return variance_about(data(), sum_ / count_); }

private:
  // The data, slots 1 to count.
  std::span<const double> data() const {
    return std::span<const double>(slots_).subspan(1, static_cast<std::size_t>(count_));
  }

  std::vector<double> slots_;
  int count_ = 0;
  double sum_ = 0.0;
};
