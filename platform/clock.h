#pragma once
// The local date and the high-resolution counter.

#include <cstdint>

struct LocalDate {
  int year;
  int month;  // 1 to 12
  int day;    // 1 to 31
};

LocalDate local_date();

// A 64-bit value of the high-resolution counter, split as the program keeps
// it: a signed high half and an unsigned low half.
struct CounterValue {
  std::int32_t high;
  std::uint32_t low;
};

// Counts per second of the high-resolution counter; false when the machine
// has no such counter.
bool counter_frequency(CounterValue* frequency);

// The current count of the high-resolution counter.
bool counter_now(CounterValue* count);

// For tests: the two counter calls answered by `frequency` and `now`;
// nullptr for both puts the machine's counter back.
using CounterCall = bool (*)(CounterValue*);
void counter_replace(CounterCall frequency, CounterCall now);
