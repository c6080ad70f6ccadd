#pragma once
// n! exactly, as an array of base-10^9 words, most significant word first.

#include <cstdint>
#include <span>

// Stirling's estimate of the number of decimal digits of n!.
double factorial_digits_estimate(unsigned n);

// The number of nine-digit words to hold n!, from the estimate; exact for
// n from 3 to 6000.
int factorial_word_count(unsigned n);

// Leaves n! in the words, the least significant word last: the factors
// packed into words, multiplied two by two (halves of large numbers in three
// products). Returns 1, or 0 when n! does not fit (the words then hold no
// result).
int compute_factorial(std::span<std::uint32_t> words, unsigned n);

// The heading with n, then the digits in groups of nine, eight to a line.
void print_factorial(int n, std::span<const std::uint32_t> words, int language);
