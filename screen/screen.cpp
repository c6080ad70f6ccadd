#include "screen/screen.h"

#include "platform/console.h"
#include "screen/texts.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int most_menu_lines = 26;     // the keys a to z
constexpr int longest_menu_rule = 249;  // the longest text value

}  // namespace

void new_lines(int count) {
  if (count <= 0) return;
  for (int i = 0; i < count; ++i) con_putchar('\n');
  con_putchar(' ');
}

void dash_line(int count) {
  for (int i = 0; i < count; ++i) con_putchar('-');
}

void text_screen(int language, const char* section, int first, int second) {
  clear_screen();
  new_lines(1);
  print_text(language, first, section);
  new_lines(2);
  print_text(language, second, section);
}

void print_texts(int language, const char* section, std::initializer_list<TextLine> lines) {
  for (const TextLine& line : lines) {
    print_text(language, line.number, section);
    new_lines(line.breaks);
  }
}

void show_main_menu(int language) {
  clear_screen();
  new_lines(1);
  print_text(language, 2014, "Menu");
  new_lines(1);
  // Held to what a menu can use, so that no text file makes it endless or
  // overflows 2016 + count: a line for each command key at most, and a
  // rule no longer than the longest text it frames.
  int count = std::clamp(menu_number(language, 2013), 0, most_menu_lines);
  int width = std::clamp(menu_number(language, 2015), 0, longest_menu_rule);
  dash_line(width);
  for (int n = 2016; n < 2016 + count; ++n) {
    new_lines(1);
    print_text(language, n, "Menu");
    new_lines(1);
  }
  dash_line(width);
  new_lines(1);
}

int play_alert() { return con_alert() ? 1 : 0; }

void clear_screen() { con_clear_screen(); }

void pause_screen() { con_pause(); }

int read_key() { return std::tolower(con_getch()); }
