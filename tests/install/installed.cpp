#include "install/installed.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

Installed::Installed() {
  std::string command = std::string("'") + KELVRA_CMAKE + "' --install '" + KELVRA_BUILD_DIR +
                        "' --prefix '" + prefix.string() + "' > /dev/null";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot install: " + command);
  fs::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_DATA_HOME");
}

Installed::~Installed() { unsetenv("HOME"); }

RunResult Installed::run(const std::string& input, std::vector<std::string> args) const {
  KelvraFolder::RunSpec run_spec;
  run_spec.args = std::move(args);
  return start.run_program((prefix / "bin/kelvra").string(), input, run_spec);
}

RunResult Installed::run_with_errors(const std::vector<std::string>& args) const {
  KelvraFolder::RunSpec run_spec;
  run_spec.args = {"-c", "exec \"$0\" \"$@\" 2>&1", (prefix / "bin/kelvra").string()};
  run_spec.args.insert(run_spec.args.end(), args.begin(), args.end());
  return start.run_program("/bin/sh", "", run_spec);
}

std::string staged_output(const fs::path& folder, const std::string& input, std::vector<std::string> args) {
  KelvraFolder copy(KelvraFolder::Options{false, nullptr, false});
  fs::copy(folder, copy.path(), fs::copy_options::recursive);
  KelvraFolder::RunSpec run_spec;
  run_spec.args = std::move(args);
  return copy.run(input, run_spec).output;
}

std::vector<Running> wait_for_programs(const fs::path& programs, std::size_t count) {
  std::vector<Running> found;
  for (int i = 0; i < 250 && found.size() < count; ++i) {
    if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    found.clear();
    for (const auto& entry : fs::directory_iterator("/proc")) {
      std::error_code ignored;
      fs::path exe = fs::read_symlink(entry.path() / "exe", ignored);
      if (exe.parent_path() != programs) continue;
      fs::path folder = fs::read_symlink(entry.path() / "cwd", ignored);
      found.push_back({exe.filename().string(), std::stoi(entry.path().filename().string()), folder});
    }
  }
  std::sort(found.begin(), found.end(), [](const Running& a, const Running& b) { return a.name < b.name; });
  return found;
}
