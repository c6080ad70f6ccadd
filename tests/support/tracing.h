#pragma once
// Whether this machine lets strace follow a program (ptrace may be barred);
// tests that trace or inject into the program skip where it does not.

#include <cstdlib>

inline bool can_trace() {
  static const bool can = std::system("/usr/bin/strace -o /dev/null /bin/true 2>/dev/null") == 0;
  return can;
}
