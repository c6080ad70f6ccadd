// The program killed while it writes the plug-in list or the saved language:
// the file is the old or the new one whole, and what the write left behind
// does not disturb the next start.

#include "support/kelvra_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Whether this machine lets strace follow a program (ptrace may be barred).
bool can_trace() {
  static const bool can = std::system("/usr/bin/strace -o /dev/null /bin/true 2>/dev/null") == 0;
  return can;
}

struct WriteCase {
  const char* name;
  const char* file;
  const char* saved_language;
  std::string input;  // ends in the write
};

const WriteCase write_cases[] = {
    {"plugin_list", "PLUG_INS/cpi.kvi", "10002", "uyP\nkvg.kvl\nd"},
    {"saved_language", "kvlg.kvi", "10001", "es"},
};

struct KillPoint {
  const char* name;
  const char* call;
  const char* when;  // "1": its first call, which every write makes
};

// A replace writes a file beside the old one, sets its mode, syncs it and
// renames it over the old one: the program is killed as a call starts. A
// second replace would leave what the first wrote alone.
const KillPoint kill_points[] = {
    {"fchmod", "fchmod", "1"},
    {"fsync", "fsync", "1"},
    {"rename", "rename", "1"},
    {"second_rename", "rename", "2"},
};

using Param = std::tuple<WriteCase, KillPoint>;

class KilledWrite : public testing::TestWithParam<Param> {};

TEST_P(KilledWrite, LeavesTheOldOrTheNewFileAndTheNextStartUndisturbed) {
  if (!can_trace()) GTEST_SKIP() << "strace cannot follow programs here";
  const auto& [c, point] = GetParam();
  KelvraFolder clean(KelvraFolder::Options{true, c.saved_language, true});
  const std::string before = clean.read(c.file);
  clean.run(c.input);
  const std::string written = clean.read(c.file);
  ASSERT_NE(written, before);

  KelvraFolder folder(KelvraFolder::Options{true, c.saved_language, true});
  KelvraFolder::RunSpec killing;
  // A sanitizer build's leak check at the end of a run cannot work under
  // strace, and a run that no kill ends (no second rename) reaches it.
  killing.wrapper = {"/usr/bin/strace", "-o", "/dev/null", "-E", "LSAN_OPTIONS=detect_leaks=0",
                     "-e", std::string("trace=") + point.call,
                     "-e", std::string("inject=") + point.call + ":signal=KILL:when=" + point.when};
  RunResult killed = folder.run(c.input, killing);
  const std::string after = folder.read(c.file);
  if (std::string(point.when) == "1") {
    ASSERT_NE(killed.exit_code, 0) << "the write was not reached";
    EXPECT_EQ(after, before);
  } else {
    EXPECT_TRUE(after == before || after == written) << after;
  }

  // What the write left behind changes nothing: the same start once more
  // gives what it gives in a folder that holds only the file.
  KelvraFolder same(KelvraFolder::Options{true, c.saved_language, true});
  same.write(c.file, after);
  EXPECT_EQ(folder.run(c.input + "q").output, same.run(c.input + "q").output);
  EXPECT_EQ(folder.read(c.file), same.read(c.file));
}

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(const KillPoint& p, std::ostream* out) { *out << p.name; }

INSTANTIATE_TEST_SUITE_P(Cases, KilledWrite,
                         testing::Combine(testing::ValuesIn(write_cases), testing::ValuesIn(kill_points)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_at_" +
                                  std::get<1>(info.param).name;
                         });

// Starts kelvra in `folder` with its keys from the file "keys" there and its
// screen on /dev/null; returns its process id.
pid_t start_kelvra(const KelvraFolder& folder) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "keys", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::string program = staged_kelvra();
  char* argv[] = {program.data(), nullptr};
  char locale[] = "LC_ALL=C";
  char* env[] = {locale, nullptr};
  pid_t pid = -1;
  posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Whether a file is being written beside `file`.
bool being_written(const KelvraFolder& folder, const std::string& file) {
  fs::path path = folder.path() / file;
  for (const auto& entry : fs::directory_iterator(path.parent_path()))
    if (entry.path().filename().string().starts_with(path.filename().string() + ".")) return true;
  return false;
}

// A list of 100 MB takes long enough to write that a kill lands in the
// middle of it, at several moments after the new file appears.
TEST(KilledWrite, ABigListKilledMidWriteIsTheOldOrTheNewOneWhole) {
  std::string padded = "[1]\nName=One\nFile=PLUG_INS/One\n";
  const std::string note = "; " + std::string(1000, '-') + "\n";
  while (padded.size() < 100'000'000) padded += note;
  const std::string added = padded + "[4]\nName=P\nFile=kvg.kvl\n";
  for (int delay_ms : {0, 50, 250}) {
    KelvraFolder folder;
    folder.write("PLUG_INS/cpi.kvi", padded);
    folder.write("keys", "uyP\nkvg.kvl\ndzq");
    pid_t pid = start_kelvra(folder);
    ASSERT_GT(pid, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool seen = false;
    while (!(seen = being_written(folder, "PLUG_INS/cpi.kvi")) && waitpid(pid, nullptr, WNOHANG) == 0 &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(seen) << "the kill came after the write, at " << delay_ms << " ms";
    std::string after = folder.read("PLUG_INS/cpi.kvi");
    EXPECT_TRUE(after == padded || after == added) << "at " << delay_ms << " ms, " << after.size() << " bytes";
  }
}

}  // namespace
