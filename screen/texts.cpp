#include "screen/texts.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/profile.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char language_codes[][4] = {"sch", "eng", "jpn", "kor", "tch", "fre",
                                  "ger", "spa", "ras", "por", "ita", "ara"};

// A text file as it was read, kept while its stamp stays the same.
struct KeptText {
  std::string path;
  FileStamp stamp;
  bool settled = false;  // whether the stamp would show every later change
  unsigned long long used = 0;
  ProfileText text;
};

// The few files of the current language, the general one and perhaps one
// more; the longest unused goes when another is needed.
std::vector<KeptText>& kept_texts() {
  static std::vector<KeptText> kept(4);
  return kept;
}

KeptText& slot_for(const std::string& path) {
  std::vector<KeptText>& kept = kept_texts();
  KeptText* oldest = &kept.front();
  for (KeptText& k : kept) {
    if (k.path == path) return k;
    if (k.used < oldest->used) oldest = &k;
  }
  oldest->path = path;
  oldest->settled = false;
  return *oldest;
}

// The text file at `path`, read afresh only when its stamp shows a change
// (one stat a lookup); nullptr when it does not open.
const ProfileText* text_file(const std::string& path) {
  static unsigned long long lookups = 0;
  FileStamp stamp;
  bool settled = false;
  if (path.empty() || !file_stamp(path.c_str(), stamp, settled)) return nullptr;
  KeptText& k = slot_for(path);
  k.used = ++lookups;
  if (!(k.settled && k.stamp == stamp)) {
    k.settled = false;
    if (!k.text.read(path.c_str())) return nullptr;
    k.stamp = stamp;
    k.settled = settled;
  }
  return &k.text;
}

// The text file of the language, or nullptr when there is none to open.
const ProfileText* language_text_file(int language) {
  char code[4];
  if (!language_code(language, code)) return nullptr;
  return text_file(text_file_path(code));
}

}  // namespace

int language_code(int language, char* out) {
  if (language < first_language || language > last_language) return 0;
  std::memcpy(out, language_codes[language - first_language], sizeof language_codes[0]);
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

int file_exists(const char* path) { return open_file_handle(path, "r") != nullptr ? 1 : 0; }

int text_file_opens(const std::string& path) { return text_file(path) != nullptr ? 1 : 0; }

unsigned text_file_string(const std::string& path, const char* section, const char* key, const char* fallback,
                          char* out, unsigned size) {
  if (const ProfileText* file = text_file(path)) return file->get_string(section, key, fallback, out, size);
  return profile_get_string(section, key, fallback, out, size, path.c_str());
}

int print_text(int language, int number, const char* section) {
  const ProfileText* file = language_text_file(language);
  if (file == nullptr) return 0;
  char key[16];
  std::snprintf(key, sizeof key, "%d", number);
  char text[250];
  file->get_string(section, key, key, text, sizeof text);
  con_print(text);
  return 1;
}

int menu_number(int language, int number) {
  const ProfileText* file = language_text_file(language);
  if (file == nullptr) return 0;
  char key[16];
  std::snprintf(key, sizeof key, "%d", number);
  return file->get_int("Menu", key, 1);
}
