#pragma once
// Whole-number routines of the commands Prim, Pdiv, Divi, MaCD and MiCM.
// The list routines print each item as they find it and return how many
// they printed.

// The primes of [from, to], "%d," each, eight to a line; the value
// 2147483647 ends a list without a comma. 2 <= from <= to.
int list_primes(int from, int to);

// The prime factors of n (>= 2) ascending, joined by "*"; returns their
// number counted with multiplicity. Trial division up to the square root
// of what is left, which then, when above 1, is the last factor.
int print_prime_factors(int n);

// The same output by trial division by every odd number up to what is
// left, each factor shown as it is found: about factor / 2 steps for the
// largest factor, the work the speed test times.
int print_prime_factors_by_full_search(int n);

// The divisors of n (>= 1) in pairs, small one first, as "%d,"; a line
// break before every ninth, seventeenth, ... divisor.
int list_divisors(int n);

// The greatest common divisor of a and b (>= 1); for a smaller number
// below 1 that number itself. The name is the design's, after the count down
// it once was; the result is the same and comes by Euclid's algorithm.
int gcd_by_search(int a, int b);

// The least common multiple of a and b (1 to 46340); a when b < 1. Named as
// gcd_by_search, the first common multiple of a search, found through it.
int lcm_by_search(int a, int b);
