// Statistics with a full table of 32768 values: the results of one entry as
// they were found (the table summed twice, then passed over for the
// variance) beside one pass with the sum carried, and a whole session of
// 32768 typed values (output kept in memory).

#include "commands/commands.h"
#include "commands/statistics.h"
#include "platform/console.h"
#include "screen/texts.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

double value_at(int i) { return (i * 7919) % 100000 - 50000 + (i % 100) / 100.0; }

// cppcheck-suppress constParameterCallback ; the library passes a State&
void entry_by_three_passes(benchmark::State& state) {
  std::vector<double> values;
  for (int i = 1; i <= stat_table_size; ++i) values.push_back(value_at(i));
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
    benchmark::DoNotOptimize(sum_values(values));
    benchmark::DoNotOptimize(variance_of(values));
  }
}
BENCHMARK(entry_by_three_passes)->Unit(benchmark::kMicrosecond);

// cppcheck-suppress constParameterCallback ; the library passes a State&
void entry_by_one_pass(benchmark::State& state) {
  StatTable table;
  for (int i = 1; i <= stat_table_size; ++i) table.add(value_at(i));
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
    benchmark::DoNotOptimize(table.sum());
    benchmark::DoNotOptimize(table.variance());
  }
}
BENCHMARK(entry_by_one_pass)->Unit(benchmark::kMicrosecond);

// cppcheck-suppress constParameterCallback ; the library passes a State&
void session_of_32768_values(benchmark::State& state) {
  std::filesystem::current_path(KELVRA_RUN_DIR);
  std::string input;
  for (int i = 1; i <= stat_table_size; ++i)
    input += std::to_string(value_at(i)).substr(0, 9) + "\n" + (i < stat_table_size ? "a" : "f");
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
    console_use_strings(input);
    cmd_statistics(language_english);
    benchmark::DoNotOptimize(console_take_output());
  }
}
BENCHMARK(session_of_32768_values)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
