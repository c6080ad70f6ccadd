#pragma once
// n! as first described: one array of base-10^9 words, most significant
// first, multiplied in place by two or three consecutive factors packed
// into one multiplier below 10^9. Slow for large n; the benchmarks time the
// command beside it.

#include <cstdint>
#include <span>

inline int packed_factorial(std::span<std::uint32_t> words, unsigned n) {
  const std::uint64_t base = 1000000000;
  const int count = static_cast<int>(words.size());
  if (count < 1) return 0;
  for (int k = 0; k < count; ++k) words[k] = 0;
  words[count - 1] = 1;
  int top = count - 2;
  std::uint64_t i = 2;
  while (i <= n) {
    std::uint64_t m = i;
    bool more_to_come = i + 3 < n;
    if (more_to_come && i + 2 < 1002) {
      m = i * (i + 1) * (i + 2);
      i += 3;
    } else if (more_to_come && i + 2 < 31623) {
      m = i * (i + 1);
      i += 2;
    } else {
      i += 1;
    }
    std::uint64_t carry = 0;
    for (int k = count - 1; k > top; --k) {
      std::uint64_t t = words[k] * m + carry;
      words[k] = static_cast<std::uint32_t>(t % base);
      carry = t / base;
    }
    if (carry != 0) {
      if (top < 0) return 0;
      words[top--] = static_cast<std::uint32_t>(carry);
    }
  }
  return 1;
}
