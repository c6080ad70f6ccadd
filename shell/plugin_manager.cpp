#include "shell/plugin_manager.h"

#include "platform/console.h"
#include "platform/profile.h"
#include "platform/shell_open.h"
#include "shell/language.h"
#include "screen/links.h"
#include "screen/screen.h"
#include "screen/texts.h"

#include <cstring>
#include <string>

namespace {

// What a lookup gives when the slot has no such key.
const char no_plugin[] = "?Plug_In";

std::string list_file_path() { return current_directory_path("PLUG_INS/cpi.kvi", 250); }

std::string section_of(int slot) { return std::to_string(slot); }

void draw_screen(int language) {
  clear_screen();
  new_lines(1);
  print_text(language, 2029, "Plin");
  new_lines(1);
  dash_line(78);
  new_lines(1);
  print_text(language, 2031, "Plin");
  new_lines(1);
  dash_line(78);
  new_lines(1);
  list_plugins(language);
  new_lines(1);
}

// Starts the file recorded for the slot. Only a to w have slots, and a slot
// without a file (the lookup's default, or an empty value) starts nothing:
// handed on, the default could name a file anyone put in our folder.
void start_plugin(int slot) {
  if (slot < 1 || slot > plugin_slots) return;
  char file[250];
  profile_get_string(section_of(slot).c_str(), "File", no_plugin, file, sizeof file,
                     list_file_path().c_str());
  if (file[0] == '\0' || std::strcmp(file, no_plugin) == 0) return;
  // Whatever goes wrong is the shell's to tell; the manager says nothing,
  // and does not wait to hear whether an opener found a program for it.
  shell_start_program(file);
}

// One word, asked again (with `too_long`) while it is longer than `longest`.
// A typed character takes at most four bytes at the terminal and at least
// one in CP936, so a word cut after this many typed bytes is still too long
// and is refused as such, while a word of any length takes no more memory.
std::string read_limited_word(int language, std::size_t longest, int too_long, int question) {
  const std::size_t typed_bytes = 4 * (longest + 2);
  for (;;) {
    std::string word = con_read_word(typed_bytes);
    if (word.size() <= longest) return word;
    text_screen(language, "Plin", too_long, question);  // the question again
  }
}

int read_slot_letter(int language) {
  for (;;) {
    int key = read_key();
    int slot = slot_of_key(key);
    if (slot >= 1 && slot <= plugin_slots) return slot;
    text_screen(language, "Plin", 2071, 2066);
  }
}

// Whether a taken slot may be replaced: a replaces, s keeps it.
bool replace_taken_slot(int language) {
  text_screen(language, "Plin", 2067, 2070);
  for (;;) {
    switch (read_key()) {
      case 'a': return true;
      case 's': return false;
      default: break;
    }
  }
}

}  // namespace

MenuAction plugin_screen(int language) {
  for (;;) {
    draw_screen(language);
    if (plugin_key(read_key()) == MenuAction::reload) return MenuAction::reload;
  }
}

void list_plugins(int language) {
  int shown = 0;
  char name[plugin_name_size];
  for (int slot = 1; slot <= plugin_slots; ++slot) {
    if (!read_plugin_name(slot, name)) continue;
    con_putchar(slot_letter(slot));
    con_printf(": %s ", name);
    if (++shown % 5 == 0) new_lines(2);
  }
  if (shown == 0) {
    print_text(language, 2030, "Plin");
  } else {
    new_lines(1);
    dash_line(78);
  }
}

int read_plugin_name(int slot, char* out) {
  std::string path = list_file_path();
  if (path.empty() || !file_exists(path.c_str())) return 0;
  profile_get_string(section_of(slot).c_str(), "Name", no_plugin, out, plugin_name_size, path.c_str());
  return std::strcmp(out, no_plugin) != 0 ? 1 : 0;
}

MenuAction plugin_key(int key) {
  switch (key) {
    case 'z': return MenuAction::reload;
    case 'y': add_plugin(read_saved_language()); break;
    case 'x': shell_start(links::plugin_download); break;
    default: start_plugin(slot_of_key(key)); break;
  }
  return MenuAction::stay;
}

void add_plugin(int language) {
  text_screen(language, "Plin", 2063, 2064);
  std::string name = read_limited_word(language, longest_plugin_name, 2072, 2064);
  new_lines(2);
  print_text(language, 2065, "Plin");
  std::string file = read_limited_word(language, longest_plugin_file, 2073, 2065);
  if (!file_exists(file.c_str())) {
    text_screen(language, "Plin", 2068, 2069);
    read_key();
    return;
  }
  new_lines(2);
  print_text(language, 2066, "Plin");
  int slot = read_slot_letter(language);
  char taken[plugin_name_size];
  if (read_plugin_name(slot, taken) && !replace_taken_slot(language)) return;
  std::string path = list_file_path();
  std::string section = section_of(slot);
  // Both keys in one step, so the list never holds a name without its file.
  // A write that fails (no PLUG_INS folder) is not reported: the list simply
  // stays without the entry.
  profile_write_strings(section.c_str(), {{"Name", name.c_str()}, {"File", file.c_str()}}, path.c_str());
}
