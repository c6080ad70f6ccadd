#include "commands/commands.h"

void cmd_primes(int) {}
void cmd_prime_factors(int) {}
void cmd_divisors(int) {}
void cmd_gcd(int) {}
void cmd_lcm(int) {}
