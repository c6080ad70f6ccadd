#include "shell/language.h"

#include "platform/console.h"
#include "platform/files.h"
#include "screen/screen.h"
#include "screen/texts.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char saved_language_file[] = "kvlg.kvi";
// The saved-language file is honoured for the ids up to this one only.
constexpr int last_saved_language = 10008;

void file_error() {
  con_print("\n\n File error!");
  pause_screen();
}

}  // namespace

int read_saved_language() {
  // The first word as a number; strtol, unlike scanf's %d, has a defined
  // result for any number of digits.
  char word[32] = "";
  {
    FileHandle f = open_file_handle(saved_language_file, "r");
    if (f == nullptr) return 0;
    if (std::fscanf(f.get(), "%31s", word) != 1) word[0] = '\0';
  }
  long language = std::strtol(word, nullptr, 10);
  if (language < first_language || language > last_saved_language) return 0;
  char code[4];
  language_code(static_cast<int>(language), code);
  std::string path = text_file_path(code);
  if (text_file_opens(path)) return static_cast<int>(language);
  file_error();
  return 0;
}

void save_language(int language) {
  // Replaced in one step, so a program ended mid-write leaves the old choice.
  if (!replace_file(saved_language_file, std::to_string(language))) {
    play_alert();
    clear_screen();
    pause_screen();
  }
}

void select_language() {
  std::string path = current_directory_path("kvg.kvl", 259);
  if (!text_file_opens(path)) {
    file_error();
    exit_program(0);
  }
  char text[50];
  text_file_string(path, "Slct", "2012", "", text, sizeof text);
  clear_screen();
  new_lines(1);
  con_print(text);
  for (;;) {
    switch (read_key()) {
      case 'a': save_language(language_chinese); return;
      case 's': save_language(language_english); return;
      case 'd': return;
      default: break;
    }
  }
}

int establish_language() {
  int language = read_saved_language();
  while (language == 0) {
    select_language();
    language = read_saved_language();
  }
  return language;
}
