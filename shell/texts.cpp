#include "shell/texts.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/profile.h"

#include <cstdio>
#include <cstring>

namespace {

const char language_codes[][4] = {"sch", "eng", "jpn", "kor", "tch", "fre",
                                      "ger", "spa", "ras", "por", "ita", "ara"};

// The text file of the language, or "" when there is none to open.
std::string openable_text_file(int language) {
  char code[4];
  if (!language_code(language, code)) return "";
  std::string path = text_file_path(code);
  return !path.empty() && file_exists(path.c_str()) ? path : "";
}

}  // namespace

int language_code(int language, char* out) {
  if (language < 10001 || language > 10012) return 0;
  std::memcpy(out, language_codes[language - 10001], sizeof language_codes[0]);
  return 1;
}

std::string current_directory_path(const char* name, unsigned buffer_size) {
  char dir[260];
  if (buffer_size > sizeof dir) buffer_size = sizeof dir;
  if (current_directory(dir, buffer_size) == 0) return "";
  return std::string(dir) + path_separator + name;
}

std::string text_file_path(const char* code) {
  return current_directory_path((std::string(code) + ".kvl").c_str(), 250);
}

int file_exists(const char* path) {
  std::FILE* f = open_file(path, "r");
  if (f == nullptr) return 0;
  std::fclose(f);
  return 1;
}

int print_text(int language, int number, const char* section) {
  std::string path = openable_text_file(language);
  if (path.empty()) return 0;
  std::string key = std::to_string(number);
  char text[250];
  profile_get_string(section, key.c_str(), key.c_str(), text, sizeof text, path.c_str());
  con_print(text);
  return 1;
}

int menu_number(int language, int number) {
  std::string path = openable_text_file(language);
  if (path.empty()) return 0;
  std::string key = std::to_string(number);
  return profile_get_int("Menu", key.c_str(), 1, path.c_str());
}
