#pragma once
// The main menu: its runner, key loop and the key table.

#include "shell/menu_action.h"

#include <span>

inline constexpr const char version_text[] = "13.1 SP2";

// Sets the console colours from two hexadecimal digits, as "color 17" does.
int set_console_colours(const char* background, const char* foreground);

// Checks "kvg.kvl" (ending the program when it is missing), draws the menu
// and runs the key loop; returns when a language reload is asked for.
void run_main_menu(const char* version, int language);

// Reads and dispatches keys until a key asks for a reload.
void menu_key_loop(const char* version, int language);

// One key of the main menu (lower case): what --help says of it and what it
// does. A command reads its numbers below the redrawn menu and returns to
// the key loop.
struct MenuKey {
  char key;
  bool command;  // a math command or the speed test
  const char* help;
  MenuAction (*action)(const char* version, int language);
};

// Every key of the main menu, in the order --help lists them.
std::span<const MenuKey> menu_keys();

// Whether the lowered key starts a command of the key table.
bool is_command_key(int key);

// Runs what one lowered key does; a key not in the table does nothing.
MenuAction dispatch_command(int key, const char* version, int language);

// The main menu for good: each reload establishes the language again and
// enters a fresh menu, so any number of reloads uses no more stack than one.
[[noreturn]] void run_menus(const char* version, int language);
