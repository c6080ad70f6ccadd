#pragma once
// Magic squares (command Masq).

#include <array>

// Room for the largest square; only the top-left n × n part is used.
inline constexpr int largest_magic_square = 31;
using MagicGrid = std::array<std::array<int, largest_magic_square>, largest_magic_square>;

// Fills the n × n square (3 to 31) by the Siamese walk: 1 in the middle of
// the top row, then up and right with wrap-around, one row down after every
// multiple of n. Odd sizes give a magic square; even sizes are filled by
// the same walk, every cell once, though they are not magic.
void fill_magic_square(int n, MagicGrid& grid);

// The filled square, "%4d" a cell, a line break after each row.
void print_magic_square(int n);
