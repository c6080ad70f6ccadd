#pragma once
// A run folder whose English text file holds only a main menu titled "M"
// with no lines, so every other text prints as its own number and command
// screens stay the same whatever the wording.

#include "support/kelvra_run.h"

#include <string>

struct NumberedTextsFolder : KelvraFolder {
  NumberedTextsFolder() : KelvraFolder(Options{false, "10002", true}) {
    write("kvg.kvl", "[Advs]\n2011=\n");
    write("eng.kvl", "[Menu]\n2013=0\n2014=M\n2015=0\n");
  }

  // The whole output of a run that types `input` after starting, then "q".
  std::string screens(const std::string& input) const { return run(input + "q").output; }
};

// The main menu as drawn from that file.
inline const std::string numbered_menu = main_menu_screen("M", 0, {});

// The question before a long search or a large factorial: go on or not.
inline const std::string confirmation = "\a\n\n 4005\n\n 4006\n\n 4007\n ";

// What a run prints around a command: start-up, and q at the end.
inline std::string numbered_run(const std::string& command_screens) {
  return colours_on + numbered_menu + command_screens + leave;
}
