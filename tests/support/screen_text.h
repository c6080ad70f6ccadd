#pragma once
// The screen pieces the tests expect, as the program writes them: the
// escapes, the way out, the main menu and the integer readers' range
// message (texts as their numbers, from files that do not hold them).

#include <string>
#include <vector>

inline const std::string colours_on = "\x1b[44;37m";
inline const std::string colours_off = "\x1b[0m";
inline const std::string cls = "\x1b[H\x1b[2J";
// Every way out: the colours reset, then the screen cleared in the
// terminal's own colours.
inline const std::string leave = colours_off + cls;
inline const std::string quit = leave;
// The pause of the system's command processor: its prompt, then after the
// key a line feed.
inline const std::string pause_prompt = "Press any key to continue . . . \n";

// The main menu: its title, a rule `width` dashes long (none below 1), its
// lines, and the rule again.
inline std::string main_menu_screen(const std::string& title, int width,
                                    const std::vector<std::string>& lines) {
  std::string rule(width > 0 ? static_cast<std::size_t>(width) : 0, '-');
  std::string screen = cls + "\n " + title + "\n " + rule;
  for (const auto& line : lines) screen += "\n " + line + "\n ";
  return screen + rule + "\n ";
}

// The range message of the integer readers, with the bounds as the program
// prints them after the texts 3041 and 3042, and the request to type again.
inline std::string range_message(const std::string& lower, const std::string& upper) {
  return "\a" + cls + "\n 4002\n\n 4003\n\n 3041" + lower + "\t3042" + upper + "\n\n 4008";
}
