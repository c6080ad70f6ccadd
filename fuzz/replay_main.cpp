// Runs a fuzz target once on every file named on the command line or found
// in a folder named there, without libFuzzer: the found faults stay fixed
// in the ordinary build.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

static void run(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A buffer of exactly the input's size, as libFuzzer gives, so the
  // sanitizers see a read past its end.
  std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  std::printf("%s\n", file.c_str());
  LLVMFuzzerTestOneInput(data.data(), data.size());
}

int main(int argc, char** argv) {
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    fs::path arg = argv[i];
    if (!fs::is_directory(arg)) {
      run(arg);
      ++count;
      continue;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(arg))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) run(file);
    count += static_cast<int>(files.size());
  }
  std::printf("%d inputs\n", count);
  return count > 0 ? 0 : 1;
}
