#pragma once
// An installation of this build into a temporary prefix, and a user of it:
// a home folder and a folder to start from, both with blanks in their paths.

#include "support/kelvra_run.h"

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

struct Installed {
  // Installs into a prefix of its own, or with `into_home` into the user's
  // ~/.local, where the `existing` folders are made first; HOME is the
  // user's, the XDG variables are unset.
  explicit Installed(bool into_home = false, const std::vector<std::string>& existing = {});
  ~Installed();

  // Installs again, as an upgrade does, or removes what the install put there.
  void install() const;
  void uninstall() const;

  TestFolder root;
  std::filesystem::path home = root.path() / "home dir";
  std::filesystem::path prefix;
  // The user's working folder that the launcher prepares.
  std::filesystem::path folder = home / ".local/state/kelvra";
  // Where the user types `kelvra`: empty.
  KelvraFolder start{KelvraFolder::Options{false, nullptr, false}};

  // Runs the installed launcher from `start` with `input` and `args`.
  RunResult run(const std::string& input, std::vector<std::string> args = {}) const;
  // The same, with the launcher's messages on its standard error collected too.
  RunResult run_with_errors(const std::vector<std::string>& args) const;
};

// What the staged kelvra shows in a folder holding copies of the files of
// `folder` (links followed), for the same `input` and `args`.
std::string staged_output(const std::filesystem::path& folder, const std::string& input,
                          std::vector<std::string> args = {});

// A program running from `programs`, by its file name, and where it runs.
struct Running {
  std::string name;
  pid_t pid;
  std::filesystem::path folder;
};

// Waits until `count` programs run from `programs` (or gives up after five
// seconds) and returns them sorted by name.
std::vector<Running> wait_for_programs(const std::filesystem::path& programs, std::size_t count);
