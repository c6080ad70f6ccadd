// Random sessions through the whole program, and the streams that once
// failed, kept as they were.

#include "streams/key_stream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// 40 shards of 25 streams. KELVRA_STREAMS_PER_SHARD runs more by hand and
// KELVRA_STREAMS_FIRST starts at another seed; shard s runs the seeds
// first + s, first + s + 40, ...
constexpr int shards = 40;

long long setting(const char* name, long long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoll(value, nullptr, 10) : fallback;
}

int stream_timeout() { return static_cast<int>(setting("KELVRA_STREAM_TIMEOUT", 30)); }

class KeyStreams : public testing::TestWithParam<int> {};

TEST_P(KeyStreams, EndWellAtTheEndOfTheirInput) {
  long long per_shard = setting("KELVRA_STREAMS_PER_SHARD", 25);
  long long first = setting("KELVRA_STREAMS_FIRST", 0);
  for (long long k = 0; k < per_shard; ++k) {
    std::uint64_t seed = static_cast<std::uint64_t>(first + GetParam() + k * shards);
    KeyStream stream = make_key_stream(seed);
    std::string fault = run_key_stream(stream, stream_timeout());
    if (fault.empty()) continue;
    // The input beside the test, to run again by hand.
    std::string saved = "stream-" + std::to_string(seed) + ".in";
    std::ofstream(saved, std::ios::binary) << stream.input;
    ADD_FAILURE() << "seed " << seed << " (" << stream.input.size() << " bytes, saved as " << saved
                  << "; folder: " << stream.folder.describe() << "): " << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Shard, KeyStreams, testing::Range(0, shards));

// Fewer at a terminal, as each waits for the program to fall quiet: 4
// shards of 10, seeds from 1000000 up (KELVRA_TERMINAL_STREAMS_PER_SHARD
// runs more).
constexpr int terminal_shards = 4;

class TerminalKeyStreams : public testing::TestWithParam<int> {};

TEST_P(TerminalKeyStreams, EndWellAtTheHangUpAfterTheirInput) {
  long long per_shard = setting("KELVRA_TERMINAL_STREAMS_PER_SHARD", 10);
  long long first = setting("KELVRA_STREAMS_FIRST", 0) + 1000000;
  for (long long k = 0; k < per_shard; ++k) {
    std::uint64_t seed = static_cast<std::uint64_t>(first + GetParam() + k * terminal_shards);
    KeyStream stream = make_terminal_stream(seed);
    std::string fault = run_terminal_stream(stream, stream_timeout());
    if (!fault.empty())
      ADD_FAILURE() << "terminal seed " << seed << " (folder: " << stream.folder.describe() << "): " << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(TerminalShard, TerminalKeyStreams, testing::Range(0, terminal_shards));

}  // namespace
