// The program killed while it writes the plug-in list or the saved language:
// the file is the old or the new one whole, and what the write left behind
// does not disturb the next start.

#include "support/kelvra_run.h"
#include "support/read_only_folder.h"
#include "support/tracing.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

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

bool being_written(const KelvraFolder& folder, const std::string& file) {
  return !folder.written_beside(file).empty();
}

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
  KelvraFolder::RunOptions killing;
  // A sanitizer build's leak check at the end of a run cannot work under
  // strace, and a run that no kill ends (no second rename) reaches it.
  killing.wrapper = {"/usr/bin/strace",
                     "-o",
                     "/dev/null",
                     "-E",
                     "LSAN_OPTIONS=detect_leaks=0",
                     "-e",
                     std::string("trace=") + point.call,
                     "-e",
                     std::string("inject=") + point.call + ":signal=KILL:when=" + point.when};
  RunResult killed = folder.run(c.input, killing);
  const std::string after = folder.read(c.file);
  if (std::string(point.when) == "1") {
    ASSERT_NE(killed.exit_code, 0) << "the write was not reached";
    EXPECT_EQ(after, before);
  } else {
    EXPECT_TRUE(after == before || after == written) << after;
  }

  // What the write left behind changes nothing: the same start once more
  // gives what it gives in a folder that holds only the file. Left alone
  // for minutes, it is removed by that next write.
  for (const fs::path& left : folder.written_beside(c.file))
    fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::minutes(6));
  KelvraFolder same(KelvraFolder::Options{true, c.saved_language, true});
  same.write(c.file, after);
  EXPECT_EQ(folder.run(c.input + "q").output, same.run(c.input + "q").output);
  EXPECT_EQ(folder.read(c.file), same.read(c.file));
  EXPECT_FALSE(being_written(folder, c.file));
}

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(const KillPoint& p, std::ostream* out) { *out << p.name; }

INSTANTIATE_TEST_SUITE_P(Cases, KilledWrite,
                         testing::Combine(testing::ValuesIn(write_cases), testing::ValuesIn(kill_points)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) + "_at_" +
                                  std::get<1>(test.param).name;
                         });

// A user's own file beside the saved language, named much as a write's
// temporary file, is theirs however old it is: the write leaves it alone.
TEST(UsersFileBeside, NamedLikeATemporaryFileStays) {
  KelvraFolder folder(KelvraFolder::Options{true, "10001", true});
  folder.write("kvlg.kvi.kelvra-backup", "10002");
  fs::last_write_time(folder.path() / "kvlg.kvi.kelvra-backup",
                      fs::file_time_type::clock::now() - std::chrono::hours(24));
  RunResult r = folder.run("esq");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(folder.read("kvlg.kvi"), "10002");
  EXPECT_EQ(folder.read("kvlg.kvi.kelvra-backup"), "10002");
}

// Under a file size limit a write fails as it fails on a full disk: the
// saved language stays, the alert and the pause come, nothing is left
// beside it, and the program goes on to the end of its input.
TEST(FileSizeLimit, WriteFailsAndTheOldFileStays) {
  for (const WriteCase& c : write_cases) {
    SCOPED_TRACE(c.name);
    KelvraFolder folder(KelvraFolder::Options{true, c.saved_language, true});
    const std::string before = folder.read(c.file);
    KelvraFolder::RunOptions limited;
    limited.wrapper = {"/bin/sh", "-c", "ulimit -f 0 && exec \"$0\" \"$@\""};
    RunResult r = folder.run(c.input + "q", limited);
    EXPECT_EQ(r.exit_code, 0) << "signal " << r.signal;
    EXPECT_EQ(folder.read(c.file), before);
    EXPECT_FALSE(being_written(folder, c.file));
    if (c.file == std::string("kvlg.kvi")) {
      EXPECT_NE(r.output.find("\a" + cls + "Press any key to continue . . . \n"), std::string::npos)
          << r.output;
    }
  }
}

// The system calls in a log of strace, one a line.
std::vector<std::string> calls_in(const std::string& log) {
  std::vector<std::string> calls;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && std::isalpha(static_cast<unsigned char>(line[0]))) calls.push_back(line);
  return calls;
}

std::string call_name(const std::string& call) { return call.substr(0, call.find('(')); }

// Whether a call only reads the file or looks at it.
bool only_reads(const std::string& call) {
  std::string name = call_name(call);
  if (name == "openat") return call.find("O_RDONLY") != std::string::npos;
  if (name == "newfstatat") return call.find("AT_SYMLINK_NOFOLLOW") == std::string::npos;
  return name == "read" || name == "close" || name == "lseek";
}

// strace, watching only the calls that touch the case's file (by the name
// the program gives or by a descriptor of it), then the program without
// root's power over permissions.
std::vector<std::string> watching(const KelvraFolder& folder, const WriteCase& c,
                                  std::vector<std::string> options) {
  std::vector<std::string> wrapper = {
      "/usr/bin/strace", "-P", c.file, "-P", folder.file(c.file), "-E", "LSAN_OPTIONS=detect_leaks=0"};
  wrapper.insert(wrapper.end(), options.begin(), options.end());
  for (const std::string& word : as_plain_user()) wrapper.push_back(word);
  return wrapper;
}

// Runs the case in a fresh folder that may not be written in, under strace
// with `options`; returns the file as the run left it, "" when the folder
// cannot be made read-only.
std::string run_read_only(const WriteCase& c, const std::string& input,
                          const std::vector<std::string>& options, std::string& before) {
  KelvraFolder folder(KelvraFolder::Options{true, c.saved_language, true});
  before = folder.read(c.file);
  KelvraFolder::RunOptions setup;
  setup.wrapper = watching(folder, c, options);
  {
    ReadOnlyFolder plugins(folder.path() / "PLUG_INS");
    ReadOnlyFolder working(folder.path());
    if (!working.holds() || !plugins.holds()) return "";
    RunResult r = folder.run(input, setup);
    if (options.size() > 2 && r.exit_code == 0) return "not killed";
  }
  return folder.read(c.file);
}

class KilledReadOnlyWrite : public testing::TestWithParam<WriteCase> {};

// In a folder that may not be written in, no file can be made beside the
// one written, so nothing is written: the program is killed at each system
// call that touches the file, from the key that writes it to the last call
// that does more than read it, and the file is the old one whole.
TEST_P(KilledReadOnlyWrite, LeavesTheOldFileAtEveryCall) {
  if (!can_trace()) GTEST_SKIP() << "strace cannot follow programs here";
  const WriteCase& c = GetParam();
  TestFolder logs;
  std::string before;
  const std::string up_to_the_write = c.input.substr(0, c.input.size() - 1);
  if (run_read_only(c, up_to_the_write, {"-o", logs.file("before")}, before).empty())
    GTEST_SKIP() << "the folder cannot be made read-only";
  EXPECT_EQ(run_read_only(c, c.input, {"-o", logs.file("all")}, before), before);
  const std::vector<std::string> calls = calls_in(logs.read("all"));
  const std::size_t first = calls_in(logs.read("before")).size();
  std::size_t end = calls.size();
  while (end > first && only_reads(calls[end - 1])) --end;
  ASSERT_LT(first, end) << "the write did not reach the file";
  for (std::size_t at = first; at < end; ++at) {
    const std::string name = call_name(calls[at]);
    auto nth = std::count_if(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                             [&](const std::string& call) { return call_name(call) == name; });
    std::vector<std::string> kill = {"-o", "/dev/null",
                                     "-e", "trace=" + name,
                                     "-e", "inject=" + name + ":signal=KILL:when=" + std::to_string(nth)};
    EXPECT_EQ(run_read_only(c, c.input, kill, before), before) << "killed at " << calls[at];
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KilledReadOnlyWrite, testing::ValuesIn(write_cases),
                         [](const auto& test) { return std::string(test.param.name); });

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
    EXPECT_TRUE(after == padded || after == added)
        << "at " << delay_ms << " ms, " << after.size() << " bytes";
  }
}

}  // namespace
