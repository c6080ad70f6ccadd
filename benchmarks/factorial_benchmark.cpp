// 6000!: the computation alone, beside the packed multipliers in one array
// it replaced, and the whole command from the typed number to the last digit
// printed (output kept in memory, not written to a terminal).

#include "commands/commands.h"
#include "commands/factorial.h"
#include "platform/console.h"
#include "screen/texts.h"
#include "support/packed_factorial.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <span>
#include <vector>

namespace {

// cppcheck-suppress constParameter ; the loop over the State needs it non-const
void time_6000(benchmark::State& state, int (*compute)(std::span<std::uint32_t>, unsigned)) {
  std::vector<std::uint32_t> words(factorial_word_count(6000));
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
    compute(words, 6000);
    benchmark::DoNotOptimize(words.data());
  }
}

void compute_6000(benchmark::State& state) { time_6000(state, compute_factorial); }
void packed_6000(benchmark::State& state) { time_6000(state, packed_factorial); }
BENCHMARK(compute_6000)->Unit(benchmark::kMillisecond);
BENCHMARK(packed_6000)->Unit(benchmark::kMillisecond);

// cppcheck-suppress constParameterCallback ; the library passes a State&
void command_6000(benchmark::State& state) {
  std::filesystem::current_path(KELVRA_RUN_DIR);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
    console_use_strings("6000\ny");
    cmd_factorial(language_english);
    benchmark::DoNotOptimize(console_take_output());
  }
}
BENCHMARK(command_6000)->Unit(benchmark::kMillisecond);

}  // namespace
