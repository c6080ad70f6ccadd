// The whole-number routines at the largest inputs their commands take, and
// the plain searches they stand in for: the full factor search, the prime
// test in 64 bits, gcd, lcm and the triples. Printed output is kept in
// memory and dropped.

#include "commands/long_division.h"
#include "commands/magic_square.h"
#include "commands/number_theory.h"
#include "commands/triples.h"
#include "platform/console.h"
#include "support/plain_searches.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

// The prime listing as it was, dividing in 64 bits (below 2147483647).
int primes_in_64_bits(int from, int to) {
  int count = 0;
  for (long long x = from; x <= to; ++x) {
    if (x % 2 == 0) continue;
    long long n = static_cast<long long>(std::sqrt(static_cast<double>(x))) + 3;
    long long j = 3;
    while (j < n && x % j != 0) j += 2;
    if (std::llabs(j - n) > 1) continue;
    if (count != 0 && count % 8 == 0) con_print("\n ");
    con_printf("%lld,", x);
    ++count;
  }
  return count;
}

template <typename Work>
void run(benchmark::State& state, Work work) {
  console_use_strings("");
  for (auto _ : state) {
    benchmark::DoNotOptimize(work());
    benchmark::DoNotOptimize(console_take_output());
  }
}

void primes_from_2147482147(benchmark::State& s) {
  run(s, [] { return list_primes(2147482147, 2147483647); });
}
void primes_in_64_bits_from_2147482147(benchmark::State& s) {
  run(s, [] { return primes_in_64_bits(2147482147, 2147483646); });
}
void factors_of_2147483647(benchmark::State& s) {
  run(s, [] { return print_prime_factors(2147483647); });
}
void full_search_factors_of_2147483647(benchmark::State& s) {
  run(s, [] { return print_prime_factors_by_full_search(2147483647); });
}
void gcd_2147483646_2147483647(benchmark::State& s) {
  run(s, [] { return gcd_by_search(2147483646, 2147483647); });
}
void plain_gcd_2147483646_2147483647(benchmark::State& s) {
  run(s, [] { return plain_gcd(2147483646, 2147483647); });
}
void lcm_46340_46339(benchmark::State& s) {
  run(s, [] { return lcm_by_search(46340, 46339); });
}
void plain_lcm_46340_46339(benchmark::State& s) {
  run(s, [] { return plain_lcm(46340, 46339); });
}
void triples_45339_to_46339(benchmark::State& s) {
  run(s, [] { return list_pythagorean_triples(45339, 46339); });
}
void plain_triples_45339_to_46339(benchmark::State& s) {
  int count = 0;
  run(s, [&count] { return plain_triples(45339, 46339, count); });
}
void magic_square_31(benchmark::State& s) {
  run(s, [] {
    print_magic_square(31);
    return 0;
  });
}
void division_1000_places(benchmark::State& s) {
  run(s, [] {
    print_decimal_expansion(2147483647, 999999999, 1000);
    return 0;
  });
}

BENCHMARK(primes_from_2147482147)->Unit(benchmark::kMicrosecond);
BENCHMARK(primes_in_64_bits_from_2147482147)->Unit(benchmark::kMicrosecond);
BENCHMARK(factors_of_2147483647)->Unit(benchmark::kMicrosecond);
BENCHMARK(full_search_factors_of_2147483647)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(gcd_2147483646_2147483647)->Unit(benchmark::kNanosecond);
BENCHMARK(plain_gcd_2147483646_2147483647)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(lcm_46340_46339)->Unit(benchmark::kNanosecond);
BENCHMARK(plain_lcm_46340_46339)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(triples_45339_to_46339)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_triples_45339_to_46339)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(magic_square_31)->Unit(benchmark::kMicrosecond);
BENCHMARK(division_1000_places)->Unit(benchmark::kMicrosecond);

}  // namespace
