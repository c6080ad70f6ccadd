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

// A command of the main menu runs with the language and returns to the key
// loop.
template <void (*Command)(int language)>
MenuAction run_command(const char* /*version*/, int language) {
  Command(language);
  return MenuAction::stay;
}

MenuAction change_language(const char* /*version*/, int /*language*/) {
  select_language();
  return MenuAction::reload;
}

[[noreturn]] MenuAction quit(const char* /*version*/, int /*language*/) {
  exit_program(0);  // which clears the screen, as the way out does
}

MenuAction reload(const char* /*version*/, int /*language*/) { return MenuAction::reload; }

// The help exists in Chinese and English only.
MenuAction help(const char* /*version*/, int language) {
  if (language != language_chinese && language != language_english) return MenuAction::stay;
  show_help(language);
  return MenuAction::reload;
}

MenuAction plugins(const char* /*version*/, int language) { return plugin_screen(language); }

MenuAction about(const char* version, int language) {
  show_about(version, language);
  advert_check();
  return MenuAction::stay;
}

// In the order --help lists them.
constexpr MenuKey keys[] = {
    {'c', true, "primes of a range", run_command<cmd_primes>},
    {'n', true, "prime factors", run_command<cmd_prime_factors>},
    {'a', true, "divisors", run_command<cmd_divisors>},
    {'d', true, "greatest common divisor", run_command<cmd_gcd>},
    {'f', true, "least common multiple", run_command<cmd_lcm>},
    {'s', true, "magic square", run_command<cmd_magic_square>},
    {'x', true, "quadratic equation", run_command<cmd_quadratic>},
    {'z', true, "long division", run_command<cmd_remainder>},
    {'v', true, "factorial", run_command<cmd_factorial>},
    {'m', true, "Pythagorean triples", run_command<cmd_pythagorean>},
    {'h', true, "number bases", run_command<cmd_base_conversion>},
    {'g', true, "trigonometry", run_command<cmd_trig_table>},
    {'b', true, "random numbers", run_command<cmd_random>},
    {'j', true, "statistics", run_command<cmd_statistics>},
    {'y', true, "speed test", run_command<cmd_speed_test>},
    {'u', false, "plug-ins", plugins},
    {'e', false, "language", change_language},
    {'r', false, "reload the texts", reload},
    {'t', false, "help", help},
    {'w', false, "about Kelvra", about},
    {'q', false, "quit", quit},
};

const MenuKey* find_key(int key) {
  for (const MenuKey& entry : keys)
    if (entry.key == key) return &entry;
  return nullptr;
}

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

std::span<const MenuKey> menu_keys() { return keys; }

bool is_command_key(int key) {
  const MenuKey* entry = find_key(key);
  return entry && entry->command;
}

MenuAction dispatch_command(int key, const char* version, int language) {
  const MenuKey* entry = find_key(key);
  return entry ? entry->action(version, language) : MenuAction::stay;
}

void run_menus(const char* version, int language) {
  for (;;) {
    run_main_menu(version, language);
    language = establish_language();
  }
}
