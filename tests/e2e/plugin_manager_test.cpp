// The plug-in manager: its list, starting plug-ins and adding them.

#include "e2e/shell_screens.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

const std::string rule(78, '-');

// The manager's screen around the list as list_plugins prints it.
std::string manager(const std::string& list) {
  return cls + "\n <2029>\n " + rule + "\n <2031>\n " + rule + "\n " + list + "\n ";
}

// The list of the given entries ("A: name "), closed by its rule.
std::string entries(const std::string& text) { return text + "\n " + rule; }

const std::string empty_manager = manager("<2030>");

std::string list_file(const std::vector<std::pair<int, std::string>>& slots) {
  std::string text;
  for (const auto& [slot, name] : slots)
    text += "[" + std::to_string(slot) + "]\nName=" + name + "\nFile=PLUG_INS/" + name + "\n";
  return text;
}

// A plug-in that notes where it runs and prints on both of its streams.
void write_plugin(const ShellFolder& folder, const std::string& name) {
  folder.write("PLUG_INS/" + name,
               "#!/bin/sh\necho plugin-out; echo plugin-err >&2\npwd > ran-" + name + ".txt\n");
  fs::permissions(folder.path() / "PLUG_INS" / name, fs::perms::owner_all);
}

struct ManagerFolder : ShellFolder {
  explicit ManagerFolder(const std::vector<std::pair<int, std::string>>& slots = {}) {
    write("PLUG_INS/cpi.kvi", list_file(slots));
  }
};

struct ListCase {
  const char* name;
  std::vector<std::pair<int, std::string>> slots;
  std::string list;
};

class PluginList : public testing::TestWithParam<ListCase> {};

TEST_P(PluginList, ShowsTheRecordedSlotsFiveToARow) {
  ManagerFolder folder(GetParam().slots);
  RunResult r = folder.run("uzq");
  EXPECT_EQ(r.output, colours_on + menu_screen + manager(GetParam().list) + menu_screen + quit);
}

const ListCase list_cases[] = {
    {"slots_1_2_7", {{1, "One"}, {2, "Two"}, {7, "Seven"}}, entries("A: One B: Two G: Seven ")},
    {"six_entries",
     {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}, {23, "w"}},
     entries("A: a B: b C: c D: d E: e \n\n W: w ")},
    {"five_entries_end_the_row",
     {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {6, "f"}},
     entries("A: a B: b C: c D: d F: f \n\n ")},
    {"name_cut_at_19_bytes", {{3, "ABCDEFGHIJKLMNOPQRSTUVWXY"}}, entries("C: ABCDEFGHIJKLMNOPQRS ")},
    // Ten Chinese characters in CP936 (20 bytes): nine fit, never half of one.
    {"chinese_name_cut_between_characters",
     {{1, "\xD4\xAA\xCB\xD8\xD6\xDC\xC6\xDA\xB1\xED\xBB\xAF\xD1\xA7\xD0\xA1\xB0\xEF\xCA\xD6"}},
     entries("A: 元素周期表化学小帮 ")},
    {"nothing_recorded", {}, "<2030>"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PluginList, testing::ValuesIn(list_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PluginList, WithoutAListFileIsEmpty) {
  ShellFolder folder;
  EXPECT_EQ(folder.run("uzq").output, colours_on + menu_screen + empty_manager + menu_screen + quit);
}

TEST(PluginStart, TheLetterStartsTheRecordedProgramInOurFolderAndOffOurScreen) {
  ManagerFolder folder({{1, "One"}, {7, "Seven"}});
  write_plugin(folder, "Seven");
  RunResult r = folder.run("uGzq", folder.with_opener());
  std::string screen = manager(entries("A: One G: Seven "));
  EXPECT_EQ(r.output, colours_on + menu_screen + screen + screen + menu_screen + quit);
  EXPECT_EQ(read_once_made(folder, "ran-Seven.txt"), folder.path().string() + "\n");
  EXPECT_EQ(folder.read("opened.txt"), "");
}

// The programs running in `folder`, by the name of the file they run.
std::vector<std::pair<std::string, pid_t>> programs_in(const ShellFolder& folder) {
  std::vector<std::pair<std::string, pid_t>> found;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::error_code ignored;
    fs::path exe = fs::read_symlink(entry.path() / "exe", ignored);
    if (exe.parent_path() == folder.path() / "PLUG_INS")
      found.emplace_back(exe.filename().string(), std::stoi(entry.path().filename().string()));
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(PluginStart, TheStagedListStartsTheThreePlugInsWithTheirLetters) {
  ShellFolder folder;
  fs::create_directory(folder.path() / "PLUG_INS");
  for (const char* name : {"cpi.kvi", "Amorel", "Chemora", "Pendro"})
    fs::copy_file(fs::path(staged_run_folder()) / "PLUG_INS" / name, folder.path() / "PLUG_INS" / name);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  RunResult r = folder.run("uabczq");
  unsetenv("QT_QPA_PLATFORM");
  std::string screen = manager(entries("A: Amorel B: Chemora C: Pendro "));
  EXPECT_EQ(r.output, colours_on + menu_screen + screen + screen + screen + screen + menu_screen + quit);

  std::vector<std::pair<std::string, pid_t>> running;
  for (int i = 0; i < 250 && (running = programs_in(folder)).size() < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  for (const auto& [name, pid] : running) kill(pid, SIGTERM);
  ASSERT_EQ(running.size(), 3u);
  EXPECT_EQ(running[0].first + " " + running[1].first + " " + running[2].first, "Amorel Chemora Pendro");
}

// The system call the program's main thread waits in, -1 when it is gone.
long waiting_in(pid_t pid) {
  std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  syscall >> number;
  return number;
}

// Each plug-in reads the saved language at its start: a named pipe in its
// place is no file, so the program starts in Chinese and waits for events in
// its window, not for a writer to the pipe.
TEST(PluginStart, ANamedPipeAsTheSavedLanguageHoldsNoPlugInUp) {
  ShellFolder folder;
  fs::remove(folder.path() / "kvlg.kvi");
  ASSERT_EQ(mkfifo(folder.file("kvlg.kvi").c_str(), 0600), 0);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  for (const char* name : {"Amorel", "Chemora", "Pendro"}) {
    SCOPED_TRACE(name);
    std::string program = (fs::path(staged_run_folder()) / "PLUG_INS" / name).string();
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(folder.path().c_str()) == 0 && freopen("/dev/null", "w", stderr) != nullptr)
        execl(program.c_str(), name, static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_GT(pid, 0);
    long call = -1;
    for (int i = 0; i < 500 && (call = waiting_in(pid)) != SYS_poll && call != SYS_ppoll; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(call == SYS_poll || call == SYS_ppoll) << "waits in system call " << call;
  }
  unsetenv("QT_QPA_PLATFORM");
}

// Keys without a recorded file: an empty slot, slots whose file is the
// lookup's default or empty, and keys that are no slot letter (one that
// would be slot -43, which the list names).
const std::string keys_without_a_file = "cbd5,\x1b[B\r";

// A folder where a program lies in wait under the default's name, and in a
// section that no slot letter gives.
struct PlantedFolder : ShellFolder {
  PlantedFolder() {
    write("PLUG_INS/cpi.kvi",
          "[1]\nName=One\nFile=PLUG_INS/One\n[2]\nName=Two\nFile=?Plug_In\n"
          "[4]\nName=Four\nFile=\n[-43]\nName=Digit\nFile=Planted\n");
    for (const char* name : {"?Plug_In", "Planted"}) {
      write(name, "#!/bin/sh\ntouch ran-" + std::string(name) + "\n");
      fs::permissions(path() / name, fs::perms::owner_all);
    }
  }
};

TEST(PluginStart, AKeyWithoutARecordedFileDoesNothingButRedraw) {
  PlantedFolder folder;
  write_plugin(folder, "One");
  // Key a starts One after all the others: once One has run, anything they
  // had started would have run too.
  RunResult r = folder.run("u" + keys_without_a_file + "azq", folder.with_opener(2));
  std::string screen = manager(entries("A: One B: Two D: Four "));
  std::string screens;
  for (std::size_t n = 0; n <= keys_without_a_file.size() + 1; ++n) screens += screen;
  EXPECT_EQ(r.output, colours_on + menu_screen + screens + menu_screen + quit);
  EXPECT_EQ(read_once_made(folder, "ran-One.txt"), folder.path().string() + "\n");
  EXPECT_FALSE(fs::exists(folder.path() / "opened.txt"));
  EXPECT_FALSE(fs::exists(folder.path() / "ran-?Plug_In"));
  EXPECT_FALSE(fs::exists(folder.path() / "ran-Planted"));
}

// Keys typed ahead never pile up waiting for starts: 1,000 keys, among them
// keys that start a program, and a document whose opener takes 2 s to end.
TEST(PluginStart, AThousandKeysTypedAheadNeverPileUp) {
  PlantedFolder folder;
  folder.write("PLUG_INS/cpi.kvi", folder.read("PLUG_INS/cpi.kvi") +
                                       "[5]\nName=Doc\nFile=notes.txt\n[6]\nName=Six\nFile=PLUG_INS/Six\n");
  folder.write("notes.txt", "text");
  write_plugin(folder, "Six");
  KelvraFolder::RunOptions slow_opener = folder.with_opener();
  write_opener(folder, 0, "", "sleep 2\n");
  std::string keys;
  while (keys.size() < 980) keys += keys_without_a_file;
  keys.resize(980);
  keys += std::string(10, 'e') + std::string(10, 'f');
  auto start = std::chrono::steady_clock::now();
  RunResult r = folder.run("u" + keys + "zq", slow_opener);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(r.output.ends_with(menu_screen + quit));
  // Waiting for each opener would take 20 s; an idle machine answers in
  // under a second (under 2 s with the sanitizers), a loaded one in 8 or so.
  EXPECT_LT(took, std::chrono::seconds(12))
      << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
  EXPECT_EQ(read_once_made(folder, "ran-Six.txt"), folder.path().string() + "\n");
}

TEST(PluginStart, XOpensThePlugInDownloadPage) {
  ManagerFolder folder;
  RunResult r = folder.run("uxzq", folder.with_opener());
  EXPECT_EQ(r.output, colours_on + menu_screen + empty_manager + empty_manager + menu_screen + quit);
  EXPECT_EQ(read_once_made(folder, "opened.txt"), "https://www.kelvra.org/plug-ins/\n");
}

// The add dialogue up to its slot question, as a pipe shows it (no echo).
const std::string add_questions = cls + "\n <2063>\n\n <2064>\n\n <2065>\n\n <2066>";

TEST(AddPlugin, RecordsAFreeSlotThatThenStartsWithItsLetter) {
  ManagerFolder folder({{1, "One"}});
  write_plugin(folder, "Mine");
  RunResult r = folder.run("uyMine\nPLUG_INS/Mine\nezq");
  EXPECT_EQ(r.output, colours_on + menu_screen + manager(entries("A: One ")) + add_questions +
                          manager(entries("A: One E: Mine ")) + menu_screen + quit);
  // The new lines end as the first does; on Windows with CR LF, as Windows writes them.
  std::string added = list_file({{5, "Mine"}});
  if (testing_windows_program()) added = "[5]\r\nName=Mine\r\nFile=PLUG_INS/Mine\r\n";
  EXPECT_EQ(folder.read("PLUG_INS/cpi.kvi"), list_file({{1, "One"}}) + added);

  folder.run("uezq");
  EXPECT_EQ(read_once_made(folder, "ran-Mine.txt"), folder.path().string() + "\n");
}

TEST(AddPlugin, SlotLettersOutsideAToWAreAskedAgainAndWIsSlot23) {
  ManagerFolder folder;
  write_plugin(folder, "Last");
  RunResult r = folder.run("uyLast\nPLUG_INS/Last\nx1wzq");
  std::string again = cls + "\n <2071>\n\n <2066>";
  EXPECT_EQ(r.output, colours_on + menu_screen + empty_manager + add_questions + again + again +
                          manager(entries("W: Last ")) + menu_screen + quit);
  EXPECT_EQ(folder.read("PLUG_INS/cpi.kvi"), "[23]\r\nName=Last\r\nFile=PLUG_INS/Last\r\n");
}

TEST(AddPlugin, ATakenSlotIsKeptWithSAndReplacedWithA) {
  ManagerFolder folder;
  const std::string list = "; plug-ins\n[2]\r\nName = Old\r\nFile=PLUG_INS/Old\r\n[3]\nName=Three\n";
  folder.write("PLUG_INS/cpi.kvi", list);
  write_plugin(folder, "New");
  std::string taken = cls + "\n <2067>\n\n <2070>";
  std::string before = manager(entries("B: Old C: Three "));

  RunResult kept = folder.run("uyNew\nPLUG_INS/New\nbxszq");
  EXPECT_EQ(kept.output,
            colours_on + menu_screen + before + add_questions + taken + before + menu_screen + quit);
  EXPECT_EQ(folder.read("PLUG_INS/cpi.kvi"), list);

  RunResult replaced = folder.run("uyNew\nPLUG_INS/New\nbazq");
  EXPECT_EQ(replaced.output, colours_on + menu_screen + before + add_questions + taken +
                                 manager(entries("B: New C: Three ")) + menu_screen + quit);
  EXPECT_EQ(folder.read("PLUG_INS/cpi.kvi"),
            "; plug-ins\n[2]\r\nName=New\r\nFile=PLUG_INS/New\r\n[3]\nName=Three\n");
}

TEST(AddPlugin, AFileThatIsNotThereOrAFolderIsNotRecorded) {
  ManagerFolder folder;
  std::string not_found = cls + "\n <2063>\n\n <2064>\n\n <2065>" + cls + "\n <2068>\n\n <2069>";
  for (const char* file : {"PLUG_INS/None", "PLUG_INS"}) {
    RunResult r = folder.run(std::string("uyName\n") + file + "\n zq");
    EXPECT_EQ(r.output,
              colours_on + menu_screen + empty_manager + not_found + empty_manager + menu_screen + quit)
        << file;
    EXPECT_EQ(folder.read("PLUG_INS/cpi.kvi"), "") << file;
  }
}

// The peak memory in kB of a run given "uy", `filler` bytes "n" and `rest`.
// The run is made in a process of its own, so no other run counts, and
// reads its input from a file written in pieces: a program started by a
// process inherits the peak of its memory, which the input never grows.
long peak_kb_of_run(std::size_t filler, const std::string& rest) {
  int report[2];
  if (pipe(report) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    ManagerFolder folder;
    write_plugin(folder, "P");
    {
      std::ofstream input(folder.file("input"), std::ios::binary);
      input << "uy";
      const std::string piece(1 << 20, 'n');
      for (std::size_t left = filler; left > 0; left -= std::min(left, piece.size()))
        input.write(piece.data(), static_cast<std::streamsize>(std::min(left, piece.size())));
      input << rest;
    }
    KelvraFolder::RunOptions from_file;
    from_file.wrapper = {"/bin/sh", "-c", "exec \"$0\" \"$@\" < input"};
    folder.run("", from_file);
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    long peak = usage.ru_maxrss;
    _exit(write(report[1], &peak, sizeof peak) == sizeof peak ? 0 : 1);
  }
  close(report[1]);
  long peak = -1;
  if (pid < 0 || read(report[0], &peak, sizeof peak) != sizeof peak) peak = -1;
  close(report[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return peak;
}

// A word of 100 MB is read through as it comes and refused as any too long
// name is, in no more memory than a short one takes.
TEST(AddPlugin, AHundredMegabyteNameIsRefusedInLittleMemory) {
  const std::string rest = "\nN\nPLUG_INS/P\nazq";
  const std::size_t huge = std::size_t{100} << 20;
  long short_kb = peak_kb_of_run(1, rest);
  long huge_kb = peak_kb_of_run(huge, rest);
  ASSERT_GT(short_kb, 0);
  EXPECT_LT(huge_kb - short_kb, 4096) << short_kb << " kB for a short name, " << huge_kb << " kB for 100 MB";
  ManagerFolder folder;
  write_plugin(folder, "P");
  RunResult r = folder.run("uy" + std::string(huge, 'n') + rest);
  std::string screens = cls + "\n <2063>\n\n <2064>" + cls + "\n <2072>\n\n <2064>\n\n <2065>\n\n <2066>";
  EXPECT_EQ(r.output, colours_on + menu_screen + empty_manager + screens + manager(entries("A: N ")) +
                          menu_screen + quit);
}

TEST(AddPlugin, TooLongNamesAndFilesAreRefusedAndAskedAgain) {
  ManagerFolder folder;
  write_plugin(folder, "P");
  // Files of 249 and 250 bytes: "./", slashes, then "PLUG_INS/P".
  std::string longest_file = "./" + std::string(237, '/') + "PLUG_INS/P";
  std::string too_long_file = "./" + std::string(238, '/') + "PLUG_INS/P";
  std::string input = "uy" + std::string(251, 'n') + "\n" + std::string(250, 'n') + "\n" + too_long_file +
                      "\n" + longest_file + "\naz";
  RunResult r = folder.run(input + "q");
  std::string screens = cls + "\n <2063>\n\n <2064>" + cls + "\n <2072>\n\n <2064>\n\n <2065>" + cls +
                        "\n <2073>\n\n <2065>\n\n <2066>";
  EXPECT_EQ(r.output, colours_on + menu_screen + empty_manager + screens +
                          manager(entries("A: " + std::string(19, 'n') + " ")) + menu_screen + quit);
  EXPECT_EQ(folder.read("PLUG_INS/cpi.kvi"),
            "[1]\r\nName=" + std::string(250, 'n') + "\r\nFile=" + longest_file + "\r\n");
}

}  // namespace
