#pragma once
// An unsigned 32-bit number written in the bases 2 to 37.

#include <cstdint>

// Room for the longest digit string, 32 binary digits, and the terminator.
inline constexpr int base_digits_size = 33;

// Writes the digits of `value` in `base` (2 to 9) into `out`, most
// significant first; "0" for 0. Returns `out`.
char* to_base_digits(std::uint32_t value, unsigned base, char* out);

// The same for bases 11 to 37, with "A" for 10 up to "Z" for 35 and "[" for 36.
char* to_base_alnum(std::uint32_t value, unsigned base, char* out);

// The decimal value, then the bases 2 to 9 two a line and 11 to 37 three a line.
void print_base_table(std::uint32_t value, int language);
