#pragma once
// The plug-in manager behind main-menu key u: the slots of the plug-in list
// file "PLUG_INS/cpi.kvi", started by their letters a to w.

#include "shell/menu_action.h"

// The slots 1 to 23, listed under the letters "A" to "W" and chosen with
// the keys a to w; x, y and z are the manager's own keys.
inline constexpr int plugin_slots = 23;
constexpr int slot_of_key(int key) { return key - ('a' - 1); }
constexpr int slot_letter(int slot) { return 'A' - 1 + slot; }

// Size of the buffer a slot's name is shown from: 19 bytes and a terminator.
inline constexpr int plugin_name_size = 20;

// Longest name and file add_plugin records, in bytes.
inline constexpr int longest_plugin_name = 250;
inline constexpr int longest_plugin_file = 249;

// The manager's screen, redrawn after every key; returns when the user goes
// back to the main menu (key z).
MenuAction plugin_screen(int language);

// Prints the recorded slots, five to a row.
void list_plugins(int language);

// Reads the slot's name into `out` (plugin_name_size bytes); 1 when a name
// is recorded, 0 when it is not or the list file does not open.
int read_plugin_name(int slot, char* out);

// Acts on one lowered key of the manager's screen.
MenuAction plugin_key(int key);

// The dialogue that records a plug-in in a slot.
void add_plugin(int language);
