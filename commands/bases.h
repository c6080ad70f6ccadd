#pragma once
// An unsigned 32-bit number written in the bases 2 to 37.

#include <cstddef>
#include <cstdint>
#include <span>

// Room for the longest digit string, 32 binary digits, and the terminator.
inline constexpr std::size_t base_digits_size = 33;
// The bases a number is written in.
inline constexpr unsigned lowest_base = 2;
inline constexpr unsigned highest_base = 37;

// Writes the digits of `value` in `base` (2 to 37) into `out`, most
// significant first, with "A" for 10 up to "Z" for 35 and "[" for 36; "0"
// for 0. Returns `out`.
char* to_base_digits(std::uint32_t value, unsigned base, std::span<char, base_digits_size> out);

// The decimal value, then the bases 2 to 9 two a line and 11 to 37 three a line.
void print_base_table(std::uint32_t value, int language);
