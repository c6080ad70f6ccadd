// The installed plug-ins run in the user's working folder, whether the plug-in
// manager or a desktop entry starts them.

#include "install/installed.h"

#include <gtest/gtest.h>

#include "kelvra_plugin_names.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

// POSIX has the program declare environ; glibc declares it too, with _GNU_SOURCE.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace {

namespace fs = std::filesystem;

struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }
  ~Offscreen() { unsetenv("QT_QPA_PLATFORM"); }
};

std::string names(const std::vector<Running>& running) {
  std::string text;
  for (const Running& program : running) text += program.name + " ";
  return text;
}

TEST(InstalledPlugIns, TheManagerStartsThemInTheUsersFolder) {
  Installed installed;
  Offscreen offscreen;
  // Each plug-in by its letter in the shipped list: a, b, c and so on.
  std::string keys = "sdlau";
  std::string expected;
  char key = 'a';
  for (const char* name : kelvra_plugin_names) {
    keys += key++;
    expected += std::string(name) + " ";
  }
  installed.run(keys + "zq");
  auto running = wait_for_programs(fs::canonical(installed.prefix / "lib/kelvra/PLUG_INS"),
                                   std::size(kelvra_plugin_names));
  for (const Running& program : running) kill(program.pid, SIGTERM);
  EXPECT_EQ(names(running), expected);
  for (const Running& program : running) EXPECT_EQ(program.folder, installed.folder) << program.name;
}

// The command of a desktop entry's Exec line, split at its blanks.
std::vector<std::string> exec_line(const fs::path& entry) {
  std::ifstream in(entry);
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Exec=", 0) != 0) continue;
    std::istringstream split(line.substr(5));
    for (std::string word; split >> word;) words.push_back(word);
  }
  return words;
}

TEST(InstalledPlugIns, TheirDesktopEntriesStartThemInTheUsersFolder) {
  Installed installed;
  Offscreen offscreen;
  fs::path programs = fs::canonical(installed.prefix / "lib/kelvra/PLUG_INS");
  // posix_spawnp looks the command up on our own PATH.
  const char* old_path = getenv("PATH");
  std::string path = old_path != nullptr ? old_path : "";
  setenv("PATH", ((installed.prefix / "bin").string() + ":" + path).c_str(), 1);

  for (const char* name : kelvra_plugin_names) {
    std::string entry_name = kelvra_plugin_entry(name) + ".desktop";
    std::vector<std::string> words = exec_line(installed.prefix / "share/applications" / entry_name);
    ASSERT_FALSE(words.empty()) << entry_name;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    // As a desktop starts a program: found on PATH, from the home folder.
    posix_spawn_file_actions_addchdir_np(&actions, installed.home.c_str());
    ASSERT_EQ(posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    auto running = wait_for_programs(programs, 1);
    for (const Running& program : running) kill(program.pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(names(running), std::string(name) + " ");
    for (const Running& program : running) {
      EXPECT_EQ(program.pid, pid);
      EXPECT_EQ(program.folder, installed.folder);
    }
  }
  setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(fs::exists(installed.folder / "PLUG_INS/cpi.kvi"));
}

}  // namespace
