#pragma once
// Running statistics of a list of values (key j).

#include <vector>

// Room of the value table; positions 1 to this hold values.
inline constexpr int stat_table_size = 32768;

// The sum of the first `count` values; 0 when count <= 0.
double sum_values(const double* values, int count);

// The population variance of the first `count` values (count >= 1): the mean
// squared distance from their mean, divided by count.
double variance_of(const double* values, int count);

// The same with the mean given: one pass over the values.
double variance_about(const double* values, int count, double mean);

// The command's value table, slot 0 for position 0 and the data in slots 1
// to count, with the sum of the data as sum_values() gives it: after an
// addition the sum before plus the new value, the same additions in the
// same order; after a correction summed again.
class StatTable {
public:
  StatTable();
  void add(double value);             // count < stat_table_size
  void correct(int position, double value);  // 0 <= position <= stat_table_size
  int count() const { return count_; }
  double sum() const { return sum_; }
  double variance() const { return variance_about(data(), count_, sum_ / count_); }

private:
  const double* data() const { return slots_.data() + 1; }

  std::vector<double> slots_;
  int count_ = 0;
  double sum_ = 0.0;
};
