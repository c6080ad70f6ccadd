#pragma once
// The gcd, lcm and triple searches exactly as first described: slow, plain
// loops that the fast routines of the commands must agree with.

#include <string>

inline int plain_gcd(int a, int b) {
  if (a == b) return a;
  int m = a < b ? a : b;
  for (int d = m; d >= 1; --d)
    if (a % d == 0 && b % d == 0) return d;
  return m;
}

inline int plain_lcm(int a, int b) {
  if (b < 1) return a;
  for (int i = 1; i <= b; ++i)
    for (int j = 1; j <= a; ++j)
      if (static_cast<long long>(a) * i == static_cast<long long>(b) * j) return a * i;
  return 0;
}

// The triples of [from, to] as printed, trying every c from b to `to`.
inline std::string plain_triples(long long from, long long to, int& count) {
  std::string s;
  count = 0;
  for (long long a = from; a <= to; ++a)
    for (long long b = a; b <= to; ++b)
      for (long long c = b; c <= to; ++c)
        if (c < a + b && c * c == a * a + b * b) {
          s += std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "    ";
          if (++count % 6 == 0) s += "\n ";
        }
  return s;
}
