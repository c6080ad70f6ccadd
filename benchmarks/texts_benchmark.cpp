// One text lookup in the staged English file: from the copy kept in memory
// (checked against the file once per key or line read, so here not at all)
// beside opening and searching the file, as every lookup did once.

#include "platform/console.h"
#include "platform/profile.h"
#include "screen/texts.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// cppcheck-suppress constParameterCallback ; the library passes a State&
void lookup_kept(benchmark::State& state) {
  std::filesystem::current_path(KELVRA_RUN_DIR);
  console_use_strings("");
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
    print_text(language_english, 3078, "Stat");
    benchmark::DoNotOptimize(console_take_output());
  }
}
BENCHMARK(lookup_kept)->Unit(benchmark::kMicrosecond);

// cppcheck-suppress constParameterCallback ; the library passes a State&
void lookup_in_the_file(benchmark::State& state) {
  std::filesystem::current_path(KELVRA_RUN_DIR);
  console_use_strings("");
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
    std::string path = text_file_path("eng");
    char text[250] = "";
    if (file_exists(path.c_str()))
      profile_get_string("Stat", "3078", "3078", text, sizeof text, path.c_str());
    con_print(text);
    benchmark::DoNotOptimize(console_take_output());
  }
}
BENCHMARK(lookup_in_the_file)->Unit(benchmark::kMicrosecond);

}  // namespace
