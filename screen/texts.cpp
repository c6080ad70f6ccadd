#include "screen/texts.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/profile.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

const char language_codes[][4] = {"sch", "eng", "jpn", "kor", "tch", "fre",
                                  "ger", "spa", "ras", "por", "ita", "ara"};

// A text file as it was read, kept while its stamp stays the same.
struct KeptText {
  std::string path;
  FileStamp stamp;
  bool settled = false;  // whether the stamp would show every later change
  bool checked = false;  // looked at since the input read checked_at
  unsigned long long checked_at = 0;
  unsigned long long used = 0;
  ProfileText text;
  // The texts printed from it, by section and number, as it was read.
  std::unordered_map<std::string, std::string> printed;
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
  oldest->checked = false;
  oldest->printed.clear();
  return *oldest;
}

// The text file at `path`, read afresh only when its stamp shows a change;
// nullptr when it does not open. A user can change the file only while the
// program waits for a key or a line, so its stamp is looked at once after
// each of those, not at every lookup.
KeptText* kept_file(const std::string& path) {
  static unsigned long long lookups = 0;
  if (path.empty()) return nullptr;
  KeptText& k = slot_for(path);
  k.used = ++lookups;
  unsigned long long input = con_input_count();
  if (k.checked && k.checked_at == input) return &k;
  k.checked = false;
  FileStamp stamp;
  bool settled = false;
  if (!file_stamp(path.c_str(), stamp, settled)) return nullptr;
  if (!(k.settled && k.stamp == stamp)) {
    k.settled = false;
    k.printed.clear();
    if (!k.text.read(path.c_str())) return nullptr;
    k.stamp = stamp;
    k.settled = settled;
  }
  k.checked = true;
  k.checked_at = input;
  return &k;
}

const ProfileText* text_file(const std::string& path) {
  KeptText* kept = kept_file(path);
  return kept ? &kept->text : nullptr;
}

// The text file of the language, or nullptr when there is none to open. The
// program never changes its folder, so the path is built once per language;
// only where no file is found there is it built afresh, for a folder that
// was renamed or moved while the program ran.
KeptText* language_kept_file(int language) {
  static std::string paths[last_language - first_language + 1];
  char code[4];
  if (!language_code(language, code)) return nullptr;
  std::string& path = paths[language - first_language];
  if (path.empty()) path = text_file_path(code);
  if (KeptText* kept = kept_file(path)) return kept;
  std::string built = text_file_path(code);
  if (built == path) return nullptr;
  path = built;
  return kept_file(path);
}

const ProfileText* language_text_file(int language) {
  KeptText* kept = language_kept_file(language);
  return kept ? &kept->text : nullptr;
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
  KeptText* file = language_kept_file(language);
  if (file == nullptr) return 0;
  char key[16];
  std::snprintf(key, sizeof key, "%d", number);
  auto [place, added] = file->printed.try_emplace(std::string(section) + '\n' + key);
  if (added) {
    char text[250];
    file->text.get_string(section, key, key, text, sizeof text);
    place->second = text;
  }
  con_print(place->second.c_str());
  return 1;
}

int menu_number(int language, int number) {
  const ProfileText* file = language_text_file(language);
  if (file == nullptr) return 0;
  char key[16];
  std::snprintf(key, sizeof key, "%d", number);
  return file->get_int("Menu", key, 1);
}
