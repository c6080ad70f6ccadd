#pragma once
// Pythagorean triples of a range (command Pyno).

// The triples a <= b <= c of [from, to] with a² + b² = c² and c < a + b,
// "%d,%d,%d    " each, six to a line; returns their number.
// 0 <= from <= to <= from + 1000.
int list_pythagorean_triples(int from, int to);
