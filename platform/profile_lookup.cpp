// Looking values up in profile files: on disk at each lookup, or in a text
// kept in memory (ProfileText).

#include "platform/files.h"
#include "platform/profile.h"
#include "platform/profile_lines.h"
#include "platform/profile_syntax.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

using namespace profile_file;

namespace {

struct Wanted {
  std::string_view section, key;
  bool inside = false;  // in the first section of that name
};

std::size_t non_blanks(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += is_blank(c) ? 0 : 1;
  return n;
}

// Whether a line that begins with `head` may still be the section or key
// wanted: its name is longer than theirs when it has more non-blank bytes.
// A line cut at its head is then parsed as one of the same kind and no
// match.
bool may_be_wanted(std::string_view head, const void* context) {
  const Wanted& wanted = *static_cast<const Wanted*>(context);
  std::string_view body = trim(head);
  if (body.empty()) return true;
  if (body.front() == ';') return false;
  if (body.front() == '[') {
    std::string_view name = body.substr(1);
    std::size_t close = find_close(name);
    if (close != std::string_view::npos) return same_name(trim(name.substr(0, close)), wanted.section);
    return non_blanks(name) <= wanted.section.size();
  }
  if (!wanted.inside) return false;
  std::size_t eq = body.find('=');
  if (eq == std::string_view::npos) return non_blanks(body) <= wanted.key.size();
  return same_name(trim(body.substr(0, eq)), wanted.key);  // its value is wanted whole
}

// The value of `key` in `section` among the lines that `reader` gives: the
// first section of that name, the first key of that name in it. The value
// lies where the line does and stays valid while the line does.
std::optional<std::string_view> search(Wanted& wanted, LineReader& reader) {
  for (Line line; reader.next(line);) {
    Parsed p = parse(line.text);
    if (p.kind == Kind::section) {
      if (wanted.inside) break;
      wanted.inside = same_name(p.name, wanted.section);
    } else if (wanted.inside && p.kind == Kind::key && same_name(p.name, wanted.key)) {
      return p.value;
    }
  }
  return std::nullopt;
}

// The value of `key` in `section`, as it stands in the file. The reading
// stops at the first match.
std::optional<std::string> find_value(const char* section, const char* key, const char* path) {
  FileHandle f = open_file_handle(path, "rb");
  if (f == nullptr) return std::nullopt;
  Wanted wanted{section, key};
  LineReader reader(f.get(), may_be_wanted, &wanted);
  std::optional<std::string> value;
  if (auto found = search(wanted, reader)) value = std::string(*found);
  return value;
}

// Copies what fits of `text` in whole characters, and a terminator.
unsigned copy_cut(std::string_view text, char* out, unsigned size) {
  std::size_t n = whole_chars(text, size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<unsigned>(n);
}

// What a string lookup gives: the value found, or else the default
// without its trailing blanks, cut to the buffer. size > 0.
unsigned string_result(std::optional<std::string_view> value, const char* fallback, char* out,
                       unsigned size) {
  if (value) return copy_cut(*value, out, size);
  std::string_view def = fallback ? fallback : "";
  while (!def.empty() && def.back() == ' ') def.remove_suffix(1);
  return copy_cut(def, out, size);
}

// What an integer lookup gives: the leading digits of the value after an
// optional sign, wrapping modulo 2^32; the default for no or an empty value.
int int_result(std::optional<std::string_view> value, int fallback) {
  if (!value || value->empty()) return fallback;
  std::string_view s = *value;
  bool negative = false;
  if (s.front() == '-' || s.front() == '+') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  unsigned result = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    result = result * 10u + static_cast<unsigned>(c - '0');
  }
  if (negative) result = 0u - result;
  return static_cast<int>(result);
}

}  // namespace

unsigned profile_get_string(const char* section, const char* key, const char* fallback, char* out,
                            unsigned size, const char* path) {
  if (size == 0) return 0;
  auto value = find_value(section, key, path);
  return string_result(value ? std::optional<std::string_view>(*value) : std::nullopt, fallback, out, size);
}

int profile_get_int(const char* section, const char* key, int fallback, const char* path) {
  auto value = find_value(section, key, path);
  return int_result(value ? std::optional<std::string_view>(*value) : std::nullopt, fallback);
}

bool ProfileText::read(const char* path) {
  path_ = path;
  content_.clear();
  sections_.clear();
  if (FileHandle f = open_file_handle(path, "rb")) {
    kept_ = read_kept(f.get());
  } else {
    return false;
  }
  if (!kept_) {
    content_.clear();
    content_.shrink_to_fit();
    return true;
  }
  LineReader lines(content_);
  for (std::size_t at = 0;; at = lines.at()) {
    Line line;
    if (!lines.next(line)) break;
    Parsed p = parse(line.text);
    if (p.kind == Kind::section)
      sections_.push_back({at, static_cast<std::size_t>(p.name.data() - content_.data()), p.name.size()});
  }
  return true;
}

bool ProfileText::read_kept(std::FILE* file) {
  char chunk[16384];
  for (;;) {
    std::size_t n = std::fread(chunk, 1, sizeof chunk, file);
    if (n == 0) return std::ferror(file) == 0;
    if (content_.size() + n > kept_size) return false;
    content_.append(chunk, n);
  }
}

std::optional<std::string_view> ProfileText::find(const char* section, const char* key) const {
  std::string_view content(content_);
  for (const Section& s : sections_) {
    if (!same_name(content.substr(s.name_at, s.name_size), section)) continue;
    Wanted wanted{section, key};
    LineReader lines(content, s.line_at);
    return search(wanted, lines);
  }
  return std::nullopt;
}

unsigned ProfileText::get_string(const char* section, const char* key, const char* fallback, char* out,
                                 unsigned size) const {
  if (!kept_) return profile_get_string(section, key, fallback, out, size, path_.c_str());
  if (size == 0) return 0;
  return string_result(find(section, key), fallback, out, size);
}

int ProfileText::get_int(const char* section, const char* key, int fallback) const {
  if (!kept_) return profile_get_int(section, key, fallback, path_.c_str());
  return int_result(find(section, key), fallback);
}
