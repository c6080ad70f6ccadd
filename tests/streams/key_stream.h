#pragma once
// Seeded random sessions of keys and lines for the whole program: mostly
// what a user would type on each screen, mixed with noise, so that a stream
// reaches the deep screens (confirmations, the statistics' corrections, the
// plug-in dialogue) and not only the main menu.

#include <cstdint>
#include <string>

// How the run folder of a stream is laid out.
struct StreamFolder {
  const char* language = "10002";  // kvlg.kvi; nullptr: none, the selection comes first
  bool reminder_marker = true;     // dmag.kvi: without it the update reminder shows
  bool tips_marker = true;         // mtip.kvi: without it the tips show
  bool document = false;           // a document named on the command line
  bool help_opens = true;          // whether the recording xdg-open succeeds
  bool plugin_list = true;         // PLUG_INS/cpi.kvi with two small scripts

  std::string describe() const;
};

struct KeyStream {
  StreamFolder folder;
  std::string input;   // bytes for standard input (a pipe)
  bool quits = false;  // ends with q at the main menu
};

// The same seed always gives the same stream. The generator follows the
// program's screens as they read a pipe, so it can keep every stream fast:
// it never confirms a long search nor starts the speed test.
KeyStream make_key_stream(std::uint64_t seed);

// Makes the folder for a stream and runs the staged program there; empty
// when the run ended well (exit code 0 in time, nothing on standard error),
// else what went wrong.
std::string run_key_stream(const KeyStream& stream, int timeout_seconds);

// The stream for a pseudo-terminal: keys and lines through the terminal's
// key and line modes, escape sequences and UTF-8 characters as typed.
KeyStream make_terminal_stream(std::uint64_t seed);

// Runs it at a pseudo-terminal and hangs up after the input: the program
// must end with exit code 0 and nothing on standard error.
std::string run_terminal_stream(const KeyStream& stream, int timeout_seconds);
