#pragma once
// The math commands of the main menu. Each runs with the language id, prints
// its results under the redrawn main menu and returns to the key loop.
// Their keys are in the main menu's key table (shell/menu.h).

void cmd_primes(int language);
void cmd_prime_factors(int language);
void cmd_divisors(int language);
void cmd_gcd(int language);
void cmd_lcm(int language);
void cmd_quadratic(int language);
void cmd_factorial(int language);
void cmd_base_conversion(int language);
void cmd_trig_table(int language);
void cmd_random(int language);
void cmd_statistics(int language);
void cmd_speed_test(int language);
void cmd_pythagorean(int language);
void cmd_magic_square(int language);
void cmd_remainder(int language);
