#pragma once
// Small arithmetic the command families share.

#include <cmath>

// floor(sqrt(v)) exactly, for 0 <= v below 2^52: the root in double, then
// mended by a step either way where rounding missed it.
inline long long integer_sqrt(long long v) {
  long long r = static_cast<long long>(std::sqrt(static_cast<double>(v)));
  while (r * r > v) --r;
  while ((r + 1) * (r + 1) <= v) ++r;
  return r;
}
