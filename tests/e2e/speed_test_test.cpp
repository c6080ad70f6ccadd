// The speed test (key y), run for real.

#include "support/folder_watch.h"
#include "support/kelvra_run.h"
#include "support/scoped_tmpdir.h"
#include "support/tracing.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <vector>

namespace {

// A folder with the speed test's texts, each shown as "<number>".
struct SpeedFolder : KelvraFolder {
  SpeedFolder() : KelvraFolder(Options{false, "10002", true}) {
    write("kvg.kvl", "[Slct]\n2012=?\n");
    std::string texts = "[Menu]\n2013=0\n2014=M\n2015=1\n[Test]\n";
    for (int n : {3027, 3028, 3029, 3030, 3031, 3032, 3033, 3034, 3079, 3081, 3083})
      texts += std::to_string(n) + "=<" + std::to_string(n) + ">\n";
    write("eng.kvl", texts);
  }
};

TEST(SpeedTest, RealRunPrintsThreeScoresAndLeavesNoScratchFolder) {
  SpeedFolder folder;
  TestFolder scratch;
  FolderWatch watch(scratch.path());
  ASSERT_TRUE(watch.watching());
  KelvraFolder::RunOptions slow;
  slow.timeout_seconds = 120;
  RunResult r = [&] {
    ScopedTmpdir tmpdir(scratch.path());
    return folder.run("yq", slow);
  }();

  const std::string menu = main_menu_screen("M", 1, {});
  std::string head = colours_on + menu + cls + "\n <3027>\n " + std::string(50, '-') +
                     "\n <3028>\n\n <3029>\n\n 11*190909091" + menu + "\n <3079>\n\n <3030> ";
  std::string tail = "\n\n <3032>\n\n <3033>\n\n <3034>\n\n <3083>\n " + leave;
  ASSERT_GE(r.output.size(), head.size() + tail.size()) << r.output;
  EXPECT_EQ(r.output.substr(0, head.size()), head);
  EXPECT_EQ(r.output.substr(r.output.size() - tail.size()), tail);
  std::string middle = r.output.substr(head.size(), r.output.size() - head.size() - tail.size());
  std::smatch scores;
  ASSERT_TRUE(std::regex_match(middle, scores, std::regex("(\\d+)\t<3031>(\\d+)\n\n <3081> (\\d+)")))
      << middle;
  for (int i = 1; i <= 3; ++i) {
    int score = std::stoi(scores[i].str());
    EXPECT_GE(score, 0);
    EXPECT_LE(score, 10000);
  }
  // The disk test's folder was made there, and removed.
  FolderWatch::Seen seen = watch.take();
  EXPECT_EQ(seen.made.size(), 1u);
  EXPECT_EQ(seen.removed, seen.made);
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

struct SignalCase {
  const char* name;
  const char* call;    // the signal comes as this system call starts
  const char* signal;  // its name for strace
  const char* second;  // another as the way out removes the first file, or nullptr
  int nth;             // the call's nth on the scratch folder or a file in it
  int number;          // the signal the program then ends by
};

// The disk work makes its folder, writes 2,200 files in it, then deletes
// them: a signal at each stage ends the program by that signal, and the
// folder goes too. So it does for every signal that ends a program, and for
// a second one that comes while the way out of the first removes the folder.
const SignalCase signal_cases[] = {
    {"hang_up_as_the_folder_is_made", "mkdir", "HUP", nullptr, 1, SIGHUP},
    {"terminated_while_files_are_written", "write", "TERM", nullptr, 1000, SIGTERM},
    {"interrupted_at_the_first_delete", "unlink", "INT", nullptr, 1, SIGINT},
    {"quit_at_the_last_delete", "unlink", "QUIT", nullptr, 2500, SIGQUIT},
    {"user_signal_1", "write", "USR1", nullptr, 1000, SIGUSR1},
    {"user_signal_2", "write", "USR2", nullptr, 1000, SIGUSR2},
    {"alarm", "write", "ALRM", nullptr, 1000, SIGALRM},
    {"power_failure", "write", "PWR", nullptr, 1000, SIGPWR},
    {"interrupted_then_terminated", "write", "INT", "TERM", 1000, SIGINT},
    {"hang_up_then_terminated", "write", "HUP", "TERM", 1000, SIGHUP},
    {"terminated_then_hang_up", "write", "TERM", "HUP", 1000, SIGTERM},
    {"interrupted_then_hang_up", "write", "INT", "HUP", 1000, SIGINT},
};

// Runs the speed test under strace with `options`, its scratch folder in `scratch`.
RunResult traced_speed_test(const TestFolder& scratch, std::vector<std::string> options) {
  SpeedFolder folder;
  KelvraFolder::RunOptions traced;
  traced.timeout_seconds = 120;
  traced.wrapper = {"/usr/bin/strace", "-y", "-E", "LSAN_OPTIONS=detect_leaks=0"};
  traced.wrapper.insert(traced.wrapper.end(), options.begin(), options.end());
  ScopedTmpdir tmpdir(scratch.path());
  return folder.run("yq", traced);
}

class SpeedTestSignal : public testing::TestWithParam<SignalCase> {};

TEST_P(SpeedTestSignal, DuringTheDiskWorkLeavesNoScratchFolder) {
  if (!can_trace()) GTEST_SKIP() << "strace cannot follow programs here";
  const SignalCase& c = GetParam();
  // Which call of its kind it is: the sanitizers' runtime, for one, makes
  // folders of its own before the program starts.
  TestFolder scratch, logs;
  traced_speed_test(scratch, {"-o", logs.file("calls"), "-e", std::string("trace=") + c.call});
  std::istringstream calls(logs.read("calls"));
  int when = 0;
  int seen = 0;
  for (std::string line; seen < c.nth && std::getline(calls, line);) {
    if (!line.starts_with(std::string(c.call) + "(")) continue;
    ++when;
    if (line.find(scratch.file("kelvra-")) != std::string::npos) ++seen;
  }
  ASSERT_EQ(seen, c.nth) << "the disk work made fewer such calls";
  ASSERT_TRUE(std::filesystem::is_empty(scratch.path()));

  // The way out removes the files by unlinkat, which nothing calls before.
  std::string traced = std::string("trace=") + c.call + (c.second != nullptr ? ",unlinkat" : "");
  std::vector<std::string> injected = {
      "-o", "/dev/null",
      "-e", traced,
      "-e", std::string("inject=") + c.call + ":signal=" + c.signal + ":when=" + std::to_string(when)};
  if (c.second != nullptr)
    injected.insert(injected.end(), {"-e", std::string("inject=unlinkat:signal=") + c.second + ":when=1"});
  RunResult r = traced_speed_test(scratch, injected);
  EXPECT_EQ(r.signal, c.number) << "exit code " << r.exit_code;
  EXPECT_EQ(r.output.find("<3079>"), std::string::npos) << "the test ran to its end";
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

INSTANTIATE_TEST_SUITE_P(Cases, SpeedTestSignal, testing::ValuesIn(signal_cases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
