// The high-resolution counter: the standard library's steady clock, which
// on Windows is the performance counter.

#include "platform/clock.h"

#include <chrono>
#include <cstdint>

namespace {

using Steady = std::chrono::steady_clock;
static_assert(Steady::period::num == 1, "whole counts per second");

CounterValue split(std::int64_t value) {
  return {static_cast<std::int32_t>(value >> 32), static_cast<std::uint32_t>(value)};
}

bool steady_frequency(CounterValue* frequency) {
  *frequency = split(Steady::period::den / Steady::period::num);
  return true;
}

bool steady_now(CounterValue* count) {
  *count = split(Steady::now().time_since_epoch().count());
  return true;
}

CounterCall frequency_call = steady_frequency;
CounterCall now_call = steady_now;

}  // namespace

bool counter_frequency(CounterValue* frequency) { return frequency_call(frequency); }

bool counter_now(CounterValue* count) { return now_call(count); }

void counter_replace(CounterCall frequency, CounterCall now) {
  frequency_call = frequency ? frequency : steady_frequency;
  now_call = now ? now : steady_now;
}
