#pragma once
// Running statistics of a list of values (key j).

// Room of the value table; positions 1 to this hold values.
inline constexpr int stat_table_size = 32768;

// The sum of the first `count` values; 0 when count <= 0.
double sum_values(const double* values, int count);

// The population variance of the first `count` values (count >= 1): the mean
// squared distance from their mean, divided by count.
double variance_of(const double* values, int count);
