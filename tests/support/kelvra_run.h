#pragma once
// Runs the staged kelvra in a fresh folder and collects what it prints.

#include "support/screen_text.h"
#include "support/test_folder.h"

#include <string>
#include <vector>

// What one run printed (converted to UTF-8, as a UTF-8 terminal shows it) and
// how it ended.
struct RunResult {
  std::string output;
  int exit_code = -1;  // -1 when it was killed or timed out
  bool timed_out = false;
  int signal = 0;  // the signal that ended it, 0 for none
};

// A run folder of its own: by default the staged text files and plug-in list,
// English saved as the language, and the reminder and tips switched off, so a
// run goes straight to the main menu.
class KelvraFolder : public TestFolder {
public:
  struct Options {
    bool staged_texts = true;        // copy kvg.kvl, eng.kvl, sch.kvl, PLUG_INS/cpi.kvi
    const char* language = "10002";  // kvlg.kvi content; nullptr: no file
    bool quiet_start = true;         // dmag.kvi and mtip.kvi present
  };
  KelvraFolder();
  explicit KelvraFolder(const Options& options);

  // Writes a text file as CP936, converted from its UTF-8 `content`.
  void write_cp936(const std::string& name, const std::string& utf8_content) const;

  struct RunOptions {
    std::vector<std::string> args;  // command-line arguments
    std::string date;               // "2006-03-01 12:00:00": run under faketime
    std::string path_prefix;        // put first on PATH
    int stack_kb = 0;               // a stack limit, 0 for none
    int timeout_seconds = 30;
    std::string stderr_file;           // standard error into this file of the folder
    std::vector<std::string> wrapper;  // a program (and its words) to run kelvra under
    // NAME=VALUE entries for the program's environment, which otherwise has
    // neither NO_COLOR nor TERM, whatever the tester's own settings.
    std::vector<std::string> env;
  };

  // Runs kelvra here with `input` on its standard input (a pipe that is
  // closed after it).
  RunResult run(const std::string& input) const { return run(input, RunOptions{}); }
  RunResult run(const std::string& input, const RunOptions& setup) const;
  // The same with another program in place of the staged kelvra.
  RunResult run_program(const std::string& program, const std::string& input, const RunOptions& setup) const;
};

// The path of the staged program and run folder; KELVRA_PROGRAM and
// KELVRA_RUN_FOLDER name others, and KELVRA_PROGRAM_RUNNER a program that
// runs it (one word each).
std::string staged_kelvra();
std::string staged_run_folder();

// Whether the program under test is the Windows build's (kelvra.exe, run
// under Wine), for what differs by design: new profile lines end with CR LF.
inline bool testing_windows_program() { return staged_kelvra().ends_with(".exe"); }
