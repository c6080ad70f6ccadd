#pragma once
// Screen pieces of the whole-number commands as the program prints them
// from a file without their texts (each text is its own number).

#include "e2e/numbered_texts.h"

#include <string>

// A command's own screen: its title, then one prompt per input.
inline std::string title(const std::string& number) { return cls + "\n " + number; }
inline std::string prompt(const std::string& number) { return "\n\n " + number; }

// The range message of a range the readers show no bounds for: the alert
// and the request to type again.
inline const std::string range_message_without_bounds = "\a" + cls + "\n \n\n 4008";

// The redrawn menu that results are printed under, and the count line.
inline const std::string results = numbered_menu + "\n ";
inline std::string count_line(int count) { return "\n\n 3023 " + std::to_string(count) + "\n "; }

struct CommandCase {
  const char* name;
  std::string input;
  std::string screens;  // between start-up and q
};

inline std::string case_name(const CommandCase& c) { return c.name; }
