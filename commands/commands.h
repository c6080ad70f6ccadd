#pragma once
// The math commands of the main menu. Each runs with the language id, prints
// its results under the redrawn main menu and returns to the key loop.

void cmd_primes(int language);           // c
void cmd_prime_factors(int language);    // n
void cmd_divisors(int language);         // a
void cmd_gcd(int language);              // d
void cmd_lcm(int language);              // f
void cmd_quadratic(int language);        // x
void cmd_factorial(int language);        // v
void cmd_base_conversion(int language);  // h
void cmd_trig_table(int language);       // g
void cmd_random(int language);           // b
void cmd_statistics(int language);       // j
void cmd_speed_test(int language);       // y
void cmd_pythagorean(int language);      // m
void cmd_magic_square(int language);     // s
void cmd_remainder(int language);        // z
