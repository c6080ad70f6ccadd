#pragma once
// The main menu: its runner, key loop and the command-key table.

#include "shell/menu_action.h"

inline constexpr const char version_text[] = "13.1 SP2";

// Sets the console colours from two hexadecimal digits, as "color 17" does.
int set_console_colours(const char* background, const char* foreground);

// Checks "kvg.kvl" (ending the program when it is missing), draws the menu
// and runs the key loop; returns when a language reload is asked for.
void run_main_menu(const char* version, int language);

// Reads and dispatches keys until a key asks for a reload.
void menu_key_loop(const char* version, int language);

// Whether the lowered key starts a command of the command-key table (a math
// command or the speed test).
bool is_command_key(int key);

// Runs the command of one lowered key.
MenuAction dispatch_command(int key, const char* version, int language);

// The main menu for good: each reload establishes the language again and
// enters a fresh menu, so any number of reloads uses no more stack than one.
[[noreturn]] void run_menus(const char* version, int language);
