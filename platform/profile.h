#pragma once
// Profile (INI) files read and written with the results the Windows profile
// functions give: names match without regard to case, keys and values are
// trimmed of blanks, one pair of outer quotes is removed from a value, the
// first matching section and key win, and results are cut to the buffer.
// Names and values are CP936 text: a double-byte character is never split
// by a cut, and its bytes are neither case-folded nor read as "]".

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bytes the reader takes from a file at a time, and the length of a
// line's head by which it judges whether the rest of a long line matters:
// 64 KiB. The fuzz build makes it small (see CMakeLists.txt).
#ifndef KELVRA_PROFILE_CHUNK
#define KELVRA_PROFILE_CHUNK 65536
#endif
inline constexpr std::size_t profile_chunk_size = KELVRA_PROFILE_CHUNK;

// Copies the value of `key` in `section` into `out` (at most size - 1 bytes,
// in whole characters, and a terminator) and returns the number of bytes
// copied. The default, cut the same way and without trailing blanks, stands
// in when the file, the section or the key is missing.
unsigned profile_get_string(const char* section, const char* key, const char* fallback, char* out,
                            unsigned size, const char* path);

// The value as an integer: leading digits after an optional sign, wrapping
// modulo 2^32. The default stands in for a missing or empty value.
int profile_get_int(const char* section, const char* key, int fallback, const char* path);

// A profile file read once for many lookups, which give what
// profile_get_string() and profile_get_int() give on the file as it was
// read. A small file is kept in memory with the places of its sections; a
// larger one is searched on disk at each lookup, as those functions do.
class ProfileText {
public:
  // Files up to this size are kept in memory.
  static constexpr std::size_t kept_size = std::size_t{2} * 1024 * 1024;

  // Reads the file at `path`; false when it does not open.
  bool read(const char* path);

  unsigned get_string(const char* section, const char* key, const char* fallback, char* out,
                      unsigned size) const;
  int get_int(const char* section, const char* key, int fallback) const;

private:
  bool read_kept(std::FILE* file);
  std::optional<std::string_view> find(const char* section, const char* key) const;

  std::string path_;
  std::string content_;
  struct Section {
    std::size_t line_at, name_at, name_size;  // where its line and its name stand
  };
  std::vector<Section> sections_;
  bool kept_ = false;
};

// Sets `key` in `section` to `value`, creating the file (not its folder)
// when missing. Every other line stays as it was, and the file is replaced
// in one step. False when the file cannot be written, or is there but
// cannot be read (it is then left as it was).
bool profile_write_string(const char* section, const char* key, const char* value, const char* path);

struct ProfileEntry {
  const char* key;
  const char* value;
};

// Sets the keys of `section` in turn, as profile_write_string() does one
// after the other, but replaces the file once: it holds either none or all
// of them, whenever the program is ended. At least one entry.
bool profile_write_strings(const char* section, std::initializer_list<ProfileEntry> entries,
                           const char* path);
