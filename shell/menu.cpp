#include "shell/menu.h"

#include "commands/commands.h"
#include "platform/console.h"
#include "shell/information.h"
#include "shell/language.h"
#include "screen/links.h"
#include "shell/plugin_manager.h"
#include "screen/screen.h"
#include "screen/texts.h"

namespace {

// A command of the main menu: runs with the language and returns.
using Command = void (*)(int language);

struct CommandKey {
  char key;
  Command command;
};

const CommandKey command_keys[] = {
    {'a', cmd_divisors},    {'b', cmd_random},        {'c', cmd_primes},          {'d', cmd_gcd},
    {'f', cmd_lcm},         {'g', cmd_trig_table},    {'h', cmd_base_conversion}, {'j', cmd_statistics},
    {'m', cmd_pythagorean}, {'n', cmd_prime_factors}, {'s', cmd_magic_square},    {'v', cmd_factorial},
    {'x', cmd_quadratic},   {'y', cmd_speed_test},    {'z', cmd_remainder},
};

// GBK bytes of "重要文件丢失: kvg.kvl".
const char missing_general_file_sch[] = "\xd6\xd8\xd2\xaa\xce\xc4\xbc\xfe\xb6\xaa\xca\xa7: kvg.kvl";

void missing_general_file(int language) {
  clear_screen();
  new_lines(1);
  if (language == language_english) con_print("File doesn't exist: kvg.kvl");
  if (language == language_chinese) con_print(missing_general_file_sch);
  pause_screen();
  exit_program(0);
}

}  // namespace

int set_console_colours(const char* background, const char* foreground) {
  return con_set_colours(background[0], foreground[0]) ? 0 : 1;
}

void run_main_menu(const char* version, int language) {
  std::string path = current_directory_path("kvg.kvl", 250);
  if (!text_file_opens(path)) missing_general_file(language);
  show_main_menu(language);
  advert_check();
  menu_key_loop(version, language);
}

void menu_key_loop(const char* version, int language) {
  while (dispatch_command(read_key(), version, language) == MenuAction::stay) {}
}

bool is_command_key(int key) {
  for (const CommandKey& entry : command_keys)
    if (entry.key == key) return true;
  return false;
}

MenuAction dispatch_command(int key, const char* version, int language) {
  for (const CommandKey& entry : command_keys) {
    if (entry.key == key) {
      entry.command(language);
      return MenuAction::stay;
    }
  }
  switch (key) {
    case 'e': select_language(); return MenuAction::reload;
    case 'q': exit_program(0);  // which clears the screen, as the way out does
    case 'r': return MenuAction::reload;
    case 't':
      if (language != language_chinese && language != language_english) return MenuAction::stay;
      show_help(language);
      return MenuAction::reload;
    case 'u': return plugin_screen(language);
    case 'w':
      show_about(version, language);
      advert_check();
      return MenuAction::stay;
    default: return MenuAction::stay;
  }
}

void run_menus(const char* version, int language) {
  for (;;) {
    run_main_menu(version, language);
    language = establish_language();
  }
}
