// The shell "open": a plug-in's program started directly and detached,
// documents and addresses handed to xdg-open as one argument.

#include "platform/shell_open.h"

#include "support/opener.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string path_variable() {
  const char* path = std::getenv("PATH");
  return path != nullptr ? path : "";
}

// A fresh folder as the current directory, with a bin/ first on PATH.
struct OpenFolder : TestFolder {
  OpenFolder() : old_dir(fs::current_path()), old_path(path_variable()) {
    fs::current_path(path());
    fs::create_directories(path() / "bin");
    setenv("PATH", (file("bin") + ":" + old_path).c_str(), 1);
  }
  ~OpenFolder() {
    setenv("PATH", old_path.c_str(), 1);
    fs::current_path(old_dir);
  }

  void script(const std::string& name, const std::string& body) const {
    write(name, "#!/bin/sh\n" + body);
    fs::permissions(path() / name, fs::perms::owner_all);
  }

  // An xdg-open that records its arguments in "opened.txt", one a line, and
  // ends with `status`.
  void opener(int status, const std::string& extra = "") const {
    write_opener(*this, status, "opened.txt", extra);
  }

  fs::path old_dir;
  std::string old_path;
};

TEST(ShellStartProgram, StartsAnExecutableDetachedInOurFolderWithoutArgumentsOrStreams) {
  OpenFolder folder;
  folder.opener(0);
  folder.script("PLUG_INS/Tool",
                "fds=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
                "sid=$(ps -o sid= -p $$ | tr -d ' ')\n"
                "printf '%s\\n' \"$(pwd)\" $# \"$fds\" \"$sid\" > ran.tmp; mv ran.tmp ran.txt\n");
  EXPECT_GT(shell_start_program("PLUG_INS/Tool"), 32);
  // Nothing is left for us to wait for: the program is not our child.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  std::string ran = read_once_made(folder, "ran.txt");
  std::string expected_start = folder.path().string() + "\n0\n/dev/null\n/dev/null\n/dev/null\n";
  EXPECT_EQ(ran.substr(0, expected_start.size()), expected_start);
  // A session of its own, so our terminal's signals do not reach it.
  EXPECT_NE(ran.substr(expected_start.size()), std::to_string(getsid(0)) + "\n");
  EXPECT_FALSE(fs::exists(folder.path() / "opened.txt"));
}

struct OpenerCase {
  const char* name;
  std::string target;
  int status;       // of the recording xdg-open
  bool opened;      // result above 32
  std::string got;  // what xdg-open was given
};

// A mail address, which a file of the folder may be named too.
const char mail[] = "mailto:author@kelvra.org?subject=Get in touch";

class HandedToOpener : public testing::TestWithParam<OpenerCase> {};

TEST_P(HandedToOpener, AsOneArgument) {
  OpenFolder folder;
  folder.opener(GetParam().status, "echo out; echo err >&2\n");
  folder.write("notes.txt", "text");
  folder.write("no-exec", "#!/bin/sh\ntouch ran\n");
  folder.write("no-program", "touch ran\n");
  fs::permissions(folder.path() / "no-program", fs::perms::owner_all);
  folder.script("?Plug_In", "touch ran\n");  // planted under a name no Windows file bears
  // Planted under the names of documents and addresses: never run.
  folder.script("help.chm", "touch ran\n");
  folder.script(mail, "touch ran\n");
  int code = shell_open(GetParam().target.c_str());
  EXPECT_EQ(code > 32, GetParam().opened) << code;
  EXPECT_EQ(folder.read("opened.txt"), GetParam().got);
  EXPECT_FALSE(fs::exists(folder.path() / "ran"));
}

const OpenerCase opener_cases[] = {
    {"document", "notes.txt", 0, true, "notes.txt\n"},
    {"address", "https://example.org/a?b=c d", 0, true, "https://example.org/a?b=c d\n"},
    {"not_a_shell_line", "x; touch ran", 0, true, "x; touch ran\n"},
    {"file_without_execute_right", "no-exec", 0, true, "no-exec\n"},
    {"executable_file_that_is_no_program", "no-program", 0, true, "no-program\n"},
    {"folder", "bin", 0, true, "bin\n"},
    {"option_like_name", "--version", 0, true, "./--version\n"},
    {"no_such_file", "missing.txt", 2, false, "missing.txt\n"},
    {"name_no_windows_file_bears", "?Plug_In", 0, false, ""},
    {"name_with_a_wildcard", "*.txt", 0, false, ""},
    {"empty", "", 0, false, ""},
    {"no_program_for_it", "help.chm", 3, false, "help.chm\n"},
    {"executable_under_a_document_name", "help.chm", 0, true, "help.chm\n"},
    {"executable_under_an_address", mail, 0, true, std::string(mail) + "\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HandedToOpener, testing::ValuesIn(opener_cases),
                         [](const auto& test) { return std::string(test.param.name); });

// A plug-in's file that is marked executable but is no program opens as a
// document does.
TEST(ShellStartProgram, HandsAnExecutableThatIsNoProgramToTheOpener) {
  OpenFolder folder;
  folder.opener(0);
  folder.write("notes.txt", "text");
  fs::permissions(folder.path() / "notes.txt", fs::perms::owner_all);
  EXPECT_GT(shell_start_program("notes.txt"), 32);
  EXPECT_EQ(read_once_made(folder, "opened.txt"), "notes.txt\n");
}

TEST(ShellOpen, FailsWithoutXdgOpen) {
  OpenFolder folder;
  setenv("PATH", folder.file("bin").c_str(), 1);
  EXPECT_EQ(shell_open("notes.txt"), 31);
}

TEST(ShellOpen, AnOpenerThatKeepsRunningCountsAsOpenedWithoutHoldingUsUp) {
  OpenFolder folder;
  folder.opener(0, "sleep 20\n");
  auto start = std::chrono::steady_clock::now();
  EXPECT_GT(shell_open("notes.txt"), 32);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

// For a start whose result nobody reads: back at once, while the opener
// runs on. Waiting for it would take the whole 2 s an opener is given; the
// bound leaves a loaded machine room below that.
TEST(ShellStart, HandsOnWithoutWaitingForTheOpener) {
  OpenFolder folder;
  folder.opener(0, "sleep 3\ntouch done\n");
  auto start = std::chrono::steady_clock::now();
  EXPECT_GT(shell_start("notes.txt"), 32);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  EXPECT_EQ(read_once_made(folder, "opened.txt"), "notes.txt\n");
  EXPECT_FALSE(fs::exists(folder.path() / "done"));
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

}  // namespace
