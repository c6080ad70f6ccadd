#include "install/installed.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

void run_command(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

}  // namespace

Installed::Installed(bool into_home, const std::vector<std::string>& existing)
    : prefix(into_home ? home / ".local" : root.path() / "the prefix") {
  fs::create_directories(home);
  for (const std::string& made : existing) fs::create_directories(prefix / made);
  install();
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_STATE_HOME");
}

void Installed::install() const {
  // Every install rewrites the build's manifest and its record of the folders
  // it made, so installs in tests that run at once take turns, and each keeps
  // copies of its own (the record of an earlier install goes back first).
  fs::path build = KELVRA_BUILD_DIR;
  run_command(
      "flock " + quoted(build / "install.lock") + " sh -c '" +
      "{ test ! -e \"$3/folders\" || cp \"$3/folders\" \"$1/install_folders.txt\"; } && " +
      "\"$0\" --install \"$1\" --prefix \"$2\" > /dev/null && " +
      "cp \"$1/install_manifest.txt\" \"$3/manifest\" && cp \"$1/install_folders.txt\" \"$3/folders\"' " +
      quoted(KELVRA_CMAKE) + " " + quoted(build) + " " + quoted(prefix) + " " + quoted(root.path()));
}

void Installed::uninstall() const {
  run_command(quoted(KELVRA_CMAKE) + " -DKELVRA_MANIFEST=" + quoted(root.path() / "manifest") +
              " -DKELVRA_FOLDERS=" + quoted(root.path() / "folders") + " -P " +
              quoted(fs::path(KELVRA_SOURCE_DIR) / "packaging/uninstall.cmake") + " > /dev/null");
}

Installed::~Installed() {
  unsetenv("HOME");
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_STATE_HOME");
}

RunResult Installed::run(const std::string& input, std::vector<std::string> args) const {
  KelvraFolder::RunOptions run_options;
  run_options.args = std::move(args);
  return start.run_program((prefix / "bin/kelvra").string(), input, run_options);
}

RunResult Installed::run_with_errors(const std::vector<std::string>& args) const {
  KelvraFolder::RunOptions run_options;
  run_options.args = {"-c", "exec \"$0\" \"$@\" 2>&1", (prefix / "bin/kelvra").string()};
  run_options.args.insert(run_options.args.end(), args.begin(), args.end());
  return start.run_program("/bin/sh", "", run_options);
}

std::string staged_output(const fs::path& folder, const std::string& input, std::vector<std::string> args) {
  KelvraFolder copy(KelvraFolder::Options{false, nullptr, false});
  fs::copy(folder, copy.path(), fs::copy_options::recursive);
  KelvraFolder::RunOptions run_options;
  run_options.args = std::move(args);
  return copy.run(input, run_options).output;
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
