#pragma once
// Routines of the commands Pyno, Masq and Rema.

#include <array>

// The triples a <= b <= c of [from, to] with a² + b² = c² and c < a + b,
// "%d,%d,%d    " each, six to a line; returns their number.
// 0 <= from <= to <= from + 1000.
int list_pythagorean_triples(int from, int to);

// Room for the largest square; only the top-left n × n part is used.
using MagicGrid = std::array<std::array<int, 31>, 31>;

// Fills the n × n square (3 to 31) by the Siamese walk: 1 in the middle of
// the top row, then up and right with wrap-around, one row down after every
// multiple of n. Odd sizes give a magic square; even sizes are filled by
// the same walk, every cell once, though they are not magic.
void fill_magic_square(int n, MagicGrid& grid);

// The filled square, "%4d" a cell, a line break after each row.
void print_magic_square(int n);

// Long division: the quotient with "%d." and then `digits` decimal places,
// cut off, a line break after every sixtieth place. Prints nothing for a
// divisor below 1.
void print_decimal_expansion(int dividend, int divisor, int digits);
