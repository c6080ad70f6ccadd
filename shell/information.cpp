#include "shell/information.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "shell/language.h"
#include "screen/links.h"
#include "screen/screen.h"
#include "screen/texts.h"

#include <string>

namespace {

const char reminder_marker[] = "dmag.kvi";
const char tips_marker[] = "mtip.kvi";

// Creates an empty marker file; one that cannot be made is no error.
void create_marker(const char* name) { create_new_file(name); }

// Prints text of a document as a console shows it: control characters the
// console does not act on (Escape above all) show as "?", so a document can
// never change the terminal's colours or modes, nor make it answer as if
// typed. Tab, carriage return, backspace and bell act as usual. No byte of
// a two-byte CP936 character is below 0x20.
void print_document_text(const char* text) {
  std::string shown(text);
  for (char& c : shown) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 && b != '\t' && b != '\r' && b != '\b' && b != '\a') c = '?';
  }
  con_print(shown.c_str());
}

void draw_tip(int language, int tip) {
  text_screen(language, "Tips", 2048, 2049);
  new_lines(2);
  print_texts(language, "Tips", {{2050, 3}, {tip, 2}, {tip + 1, 0}});
}

void draw_document_screen(const char* file, int language) {
  clear_screen();
  new_lines(2);
  print_text(language, 2036, "File");
  new_lines(2);
  show_document_info(file, language);
  new_lines(2);
  for (int label : {2040, 2047, 2042, 2045}) {
    print_text(language, label, "File");
    con_putchar('\t');
  }
}

void draw_about(const char* version, int language) {
  text_screen(language, "About", 2020, 2021);
  new_lines(2);
  print_text(language, 2022, "About");
  con_printf(" <%s>", version);
  new_lines(3);
  print_texts(language, "About", {{2023, 2}, {2026, 2}, {2028, 3}, {2024, 2}, {2025, 2}, {2027, 1}});
}

}  // namespace

void update_reminder(int, int release_month, int release_year, int language) {
  LocalDate today = local_date();
  if (file_exists(reminder_marker)) return;
  bool due = today.month - release_month > 1 || today.year - release_year > 0;
  if (!due) return;
  for (;;) {
    text_screen(language, "Updt", 2034, 2035);
    switch (read_key()) {
      case 'a': open_link(link_program_download); return;
      case 's': return;
      case 'd': create_marker(reminder_marker); return;
      default: break;
    }
  }
}

void show_tips(int language) {
  if (file_exists(tips_marker)) return;
  const int first = 2051, last = 2061;
  int tip = first;
  for (;;) {
    draw_tip(language, tip);
    switch (read_key()) {
      case 'a': return;
      case 'l': create_marker(tips_marker); break;
      case 'm':
        if (tip < last) tip += 2;
        break;
      case 'n':
        if (tip > first) tip -= 2;
        break;
      default: break;
    }
  }
}

int open_document_screen(int argc, char** argv, int language) {
  if (argc != 2) return 0;
  std::string file = name_from_os(argv[1]);
  if (!file_exists(file.c_str())) return 0;
  draw_document_screen(file.c_str(), language);
  for (;;) {
    switch (read_key()) {
      case 'a':
        view_text_file(file.c_str());
        print_text(language, 2046, "File");
        read_key();
        break;
      case 'd':
        select_language();
        // A choice whose text file is missing is not taken: the selection
        // comes back until a usable language is saved.
        language = establish_language();
        break;
      case 'l': return 1;
      case 'q': exit_program(0);
      default: continue;
    }
    draw_document_screen(file.c_str(), language);
  }
}

void show_document_info(const char* file, int language) {
  int id = profile_get_int("Info", "ID", 0, file);
  int version = profile_get_int("Info", "Version", 0, file);
  char name[50], copyright[50];
  profile_get_string("Info", "Language", "Language", name, sizeof name, file);
  profile_get_string("Info", "Copyright", "Copyright", copyright, sizeof copyright, file);
  print_text(language, 2043, "File");
  new_lines(2);
  print_text(language, 2037, "File");
  con_putchar(' ');
  print_document_text(name);
  new_lines(2);
  print_text(language, 2038, "File");
  con_printf(" %d\t", id);
  print_text(language, 2039, "File");
  con_printf(" %d", version);
  new_lines(2);
  print_text(language, 2044, "File");
  con_putchar(' ');
  print_document_text(copyright);
}

void view_text_file(const char* file) {
  FileHandle f = open_file_handle(file, "r");
  clear_screen();
  if (f != nullptr) {
    char line[text_line_size];
    bool continued = false;
    for (int got; (got = read_text_line(f.get(), line)) != 0; continued = got == 2) {
      if (!continued) new_lines(1);
      print_document_text(line);
    }
  }
  new_lines(2);
}

int read_text_line(std::FILE* file, char* buffer) {
  int c = std::fgetc(file);
  if (c == EOF) return 0;
  int length = 0;
  for (; c != EOF && c != '\n'; c = std::fgetc(file)) {
    if (length == text_line_size - 1) {
      std::ungetc(c, file);
      buffer[length] = '\0';
      return 2;
    }
    buffer[length++] = static_cast<char>(c);
  }
  // A line end of "\r\n" is one line end, as a Windows text read gives it.
  if (c == '\n' && length > 0 && buffer[length - 1] == '\r') --length;
  buffer[length] = '\0';
  return 1;
}

void show_about(const char* version, int language) {
  draw_about(version, language);
  switch (read_key()) {
    case 'a': open_link(link_web_site); break;
    case 's': open_link(link_author_mail); break;
    case 'f': open_link(link_program_download); break;
    case 'd': show_help(language); break;
    default: break;
  }
  show_main_menu(language);
}

void advert_check() {
  if (local_date().year - release_date.year <= 1) show_advert(2011);
}

void show_advert(int number) {
  std::string path = current_directory_path("kvg.kvl", 259);
  std::string key = std::to_string(number);
  char text[50];
  text_file_string(path, "Advs", key.c_str(), key.c_str(), text, sizeof text);
  new_lines(1);
  con_print(text);
  new_lines(1);
}
