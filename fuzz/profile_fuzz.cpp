// The profile reader and writer on an arbitrary file.
//
// The input: section, key and value, each ended by a NUL byte, then the
// file's bytes (which may hold NULs of their own); missing fields are empty.
// Up to three times, a byte 0x01 and the two after it (a length and a
// filler) stand for a run of profile_chunk_size - 48 + length % 96 filler
// bytes: a line, name or value as long as the readers' chunks and line
// heads, or just past their edges (64 KiB in the program, 256 bytes in the
// fuzz build, so that such inputs cost little).
//
// Every key the file holds is read, the value is written, and then the
// written key must read back as the value, every other key as before, and
// a second write of the same must leave the file as it is. What the file
// format cannot carry is written too, but then nothing more is checked:
// - a section or key with a line end, or with blanks at either end (they
//   are trimmed on reading);
// - a section with a "]" of its own (it would end the name early), or
//   ending in a lead byte (it would join the closing "]" in one character);
// - a key with "=", or starting with ";" or "[" (a comment or a section
//   line);
// - a value with a line end (it becomes lines of its own).
// A value with blanks at either end, or inside one pair of matching quotes,
// reads back trimmed and unquoted, so only its effect on the other keys and
// the second write are checked.
//
// Names and values are CP936 text: a lead byte (0x81-0xFE) and a trail byte
// after it (0x40-0xFE but 0x7F) are one character. A trail byte is never a
// "]" that ends a section and never case-folded, and a cut to a small
// buffer must keep the most whole characters that fit.

#include "fuzz_check.h"
#include "platform/files.h"
#include "platform/profile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// One private folder for the whole run, removed at the end. Its file is
// scratch, so its writes are not synced to disk: a sync at every write held
// the fuzzer to about a hundred inputs a second.
const std::string& profile_path() {
  static const std::string path = [] {
    set_write_sync(false);
    std::string folder = make_scratch_folder();
    FUZZ_CHECK(!folder.empty());
    static std::string remove_file = folder + "/fuzz.ini";
    static std::string remove_dir = folder;
    std::atexit([] {
      delete_file(remove_file.c_str());
      remove_folder(remove_dir.c_str());
    });
    return folder + "/fuzz.ini";
  }();
  return path;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The bytes of the character that starts at `at`.
std::size_t char_size(std::string_view s, std::size_t at) {
  if (at + 1 >= s.size()) return 1;
  auto lead = static_cast<unsigned char>(s[at]), trail = static_cast<unsigned char>(s[at + 1]);
  return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 1;
}

// Where the first "]" that is a character of its own stands, or npos.
std::size_t find_close(std::string_view s) {
  for (std::size_t at = 0; at < s.size(); at += char_size(s, at))
    if (s[at] == ']') return at;
  return std::string_view::npos;
}

// Whether the last character is a lead byte alone.
bool ends_in_lead(std::string_view s) {
  std::size_t last = 0;
  for (std::size_t at = 0; at < s.size(); at += char_size(s, at)) last = at;
  auto c = s.empty() ? 0u : static_cast<unsigned char>(s[last]);
  return char_size(s, last) == 1 && c >= 0x81 && c <= 0xFE;
}

// The most whole characters of `s` that fit in `room` bytes.
std::string_view whole_chars(std::string_view s, std::size_t room) {
  std::size_t at = 0;
  while (at < s.size() && at + char_size(s, at) <= room) at += char_size(s, at);
  return s.substr(0, at);
}

bool has_line_end(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool blank_at_ends(std::string_view s) { return !s.empty() && (is_blank(s.front()) || is_blank(s.back())); }

bool writable_section(std::string_view s) {
  return !has_line_end(s) && !blank_at_ends(s) && find_close(s) == std::string_view::npos && !ends_in_lead(s);
}

bool writable_key(std::string_view k) {
  return !has_line_end(k) && !blank_at_ends(k) && k.find('=') == std::string_view::npos &&
         (k.empty() || (k.front() != ';' && k.front() != '['));
}

bool reads_back_as_written(std::string_view v) {
  bool quoted = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
  return !blank_at_ends(v) && !quoted;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// Names match without regard to ASCII case, as the profile functions match
// them; the bytes of a double-byte character stay as they are.
std::string lower(std::string_view s) {
  std::string out(s);
  for (std::size_t at = 0; at < out.size(); at += char_size(out, at))
    if (char_size(out, at) == 1 && out[at] >= 'A' && out[at] <= 'Z')
      out[at] = static_cast<char>(out[at] + 32);
  return out;
}

bool same_name(std::string_view a, std::string_view b) { return lower(a) == lower(b); }

// The section and key names the file shows, roughly as a reader of it
// would see them; they only choose what to ask for, the answers come from
// the profile functions. Names with a NUL cannot be asked for.
std::vector<std::pair<std::string, std::string>> names_in(std::string_view file) {
  std::vector<std::pair<std::string, std::string>> names;
  std::string section;
  bool in_section = false;
  std::size_t start = 0;
  while (start <= file.size()) {
    std::size_t stop = file.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) stop = file.size();
    std::string_view line = trim(file.substr(start, stop - start));
    start = stop + 1;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      std::string_view name = line.substr(1);
      section = trim(name.substr(0, find_close(name)));
      in_section = true;
      continue;
    }
    std::size_t eq = line.find('=');
    if (!in_section || eq == std::string_view::npos) continue;
    std::string key(trim(line.substr(0, eq)));
    if (section.find('\0') == std::string::npos && key.find('\0') == std::string::npos)
      names.emplace_back(section, key);
  }
  return names;
}

std::string read_value(const std::string& section, const std::string& key, const char* path, unsigned room) {
  std::string out(room, '\x7f');
  unsigned n = profile_get_string(section.c_str(), key.c_str(), "\x01missing", out.data(), room, path);
  FUZZ_CHECK(n < room && out[n] == '\0');
  out.resize(n);
  return out;
}

// A new file each time: ext4 flushes a file that is cut short and written
// again to disk at its close, which held the fuzzer to a few hundred inputs
// a second on a disk.
void write_file(const char* path, std::string_view bytes) {
  std::remove(path);
  std::FILE* f = std::fopen(path, "wb");
  FUZZ_CHECK(f != nullptr);
  FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
  std::fclose(f);
}

std::string read_file(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  FUZZ_CHECK(f != nullptr);
  std::string bytes;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
  std::fclose(f);
  return bytes;
}

std::string field(std::string_view& rest) {
  std::size_t end = rest.find('\0');
  std::string value(rest.substr(0, end));
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return value;
}

// The input with its long runs written out.
std::string expand_runs(std::string_view input) {
  std::string out;
  int runs = 0;
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (input[i] != '\x01' || runs == 3 || i + 2 >= input.size()) {
      out.push_back(input[i]);
      continue;
    }
    out.append(profile_chunk_size - 48 + static_cast<unsigned char>(input[i + 1]) % 96, input[i + 2]);
    ++runs;
    i += 2;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = expand_runs({reinterpret_cast<const char*>(data), size});
  std::string_view rest(input);
  const std::string section = field(rest);
  const std::string key = field(rest);
  const std::string value = field(rest);
  const std::string_view content = rest;
  const char* path = profile_path().c_str();

  write_file(path, content);

  // Room for any value the file can hold, and a small buffer that cuts.
  const unsigned room = static_cast<unsigned>(content.size() + value.size() + 2);
  // Every name of the written section is checked; of a long file's other
  // names a spread of about 32, as each read parses the whole file.
  std::vector<std::pair<std::string, std::string>> names;
  auto all = names_in(content);
  const std::size_t stride = all.size() / 32 + 1;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (i % stride == 0 || same_name(all[i].first, section)) names.push_back(all[i]);
  std::vector<std::string> before;
  for (const auto& [s, k] : names) {
    before.push_back(read_value(s, k, path, room));
    if (before.size() > 8) continue;
    FUZZ_CHECK(read_value(s, k, path, 4) == whole_chars(before.back(), 3));
    profile_get_int(s.c_str(), k.c_str(), 7, path);
  }

  // A default is cut as a value is, once its trailing blanks are gone.
  {
    std::string_view fallback = value;
    while (!fallback.empty() && fallback.back() == ' ') fallback.remove_suffix(1);
    char out[4];
    unsigned n = profile_get_string(section.c_str(), key.c_str(), value.c_str(), out, sizeof out,
                                    (profile_path() + ".none").c_str());
    FUZZ_CHECK(std::string_view(out, n) == whole_chars(fallback, 3) && out[n] == '\0');
  }

  // What cannot be written must still neither crash nor fail.
  FUZZ_CHECK(profile_write_string(section.c_str(), key.c_str(), value.c_str(), path));
  if (!writable_section(section) || !writable_key(key) || has_line_end(value)) return 0;

  // Writing the same again finds the key and leaves the file as it is.
  const std::string written = read_file(path);
  FUZZ_CHECK(profile_write_string(section.c_str(), key.c_str(), value.c_str(), path));
  FUZZ_CHECK(read_file(path) == written);

  if (reads_back_as_written(value)) FUZZ_CHECK(read_value(section, key, path, room) == value);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto& [s, k] = names[i];
    if (same_name(s, section) && same_name(k, key)) continue;
    FUZZ_CHECK(read_value(s, k, path, room) == before[i]);
  }
  return 0;
}
