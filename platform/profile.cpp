#include "platform/profile.h"

#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Line {
  std::string text;
  std::string end;  // "\r\n", "\n", "\r" or "" for a last line without one
};

enum class Kind { other, section, key };

struct Parsed {
  Kind kind = Kind::other;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key value, trimmed and unquoted
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view unquote(std::string_view s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

Parsed parse(std::string_view line) {
  std::string_view body = trim(line);
  if (body.empty() || body.front() == ';') return {};
  if (body.front() == '[') {
    std::string_view name = body.substr(1);
    name = name.substr(0, name.find(']'));
    return {Kind::section, trim(name), {}};
  }
  std::size_t eq = body.find('=');
  if (eq == std::string_view::npos) return {};
  return {Kind::key, trim(body.substr(0, eq)), unquote(trim(body.substr(eq + 1)))};
}

// The file's lines; nothing when it cannot be read whole, and then
// `missing` (when asked) tells whether it is simply not there.
std::optional<std::vector<Line>> read_lines(const char* path, bool* missing = nullptr) {
  std::FILE* f = open_file(path, "rb");
  if (missing) *missing = f == nullptr && errno == ENOENT;
  if (f == nullptr) return std::nullopt;
  std::string data;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) data.append(chunk, n);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;

  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t stop = data.find_first_of("\r\n", start);
    if (stop == std::string::npos) {
      lines.push_back({data.substr(start), ""});
      break;
    }
    std::size_t after = stop + 1;
    if (data[stop] == '\r' && after < data.size() && data[after] == '\n') ++after;
    lines.push_back({data.substr(start, stop - start), data.substr(stop, after - stop)});
    start = after;
  }
  return lines;
}

// Index of the first line of the first section called `section`, or npos.
std::size_t find_section(const std::vector<Line>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Parsed p = parse(lines[i].text);
    if (p.kind == Kind::section && same_name(p.name, section)) return i;
  }
  return std::string::npos;
}

// The value of `key` in `section`, as it stands in the file.
std::optional<std::string> find_value(const char* section, const char* key, const char* path) {
  auto lines = read_lines(path);
  if (!lines) return std::nullopt;
  std::size_t at = find_section(*lines, section);
  if (at == std::string::npos) return std::nullopt;
  for (std::size_t i = at + 1; i < lines->size(); ++i) {
    Parsed p = parse((*lines)[i].text);
    if (p.kind == Kind::section) break;
    if (p.kind == Kind::key && same_name(p.name, key)) return std::string(p.value);
  }
  return std::nullopt;
}

unsigned copy_cut(std::string_view text, char* out, unsigned size) {
  std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<unsigned>(n);
}

std::string join(const std::vector<Line>& lines) {
  std::string all;
  for (const Line& l : lines) all += l.text + l.end;
  return all;
}

}  // namespace

unsigned profile_get_string(const char* section, const char* key, const char* fallback,
                            char* out, unsigned size, const char* path) {
  if (size == 0) return 0;
  if (auto value = find_value(section, key, path)) return copy_cut(*value, out, size);
  std::string_view def = fallback ? fallback : "";
  while (!def.empty() && def.back() == ' ') def.remove_suffix(1);
  return copy_cut(def, out, size);
}

int profile_get_int(const char* section, const char* key, int fallback, const char* path) {
  auto value = find_value(section, key, path);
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

bool profile_write_string(const char* section, const char* key, const char* value,
                          const char* path) {
  bool missing = false;
  auto read = read_lines(path, &missing);
  // A file that is there but cannot be read is never written over: its
  // other lines would be lost.
  if (!read && !missing) return false;
  std::vector<Line> lines = read.value_or(std::vector<Line>{});
  std::string end = lines.empty() || lines.front().end.empty() ? "\r\n" : lines.front().end;

  std::size_t at = find_section(lines, section);
  if (at == std::string::npos) {
    if (!lines.empty() && lines.back().end.empty()) lines.back().end = end;
    lines.push_back({std::string("[") + section + "]", end});
    lines.push_back({std::string(key) + "=" + value, end});
    return replace_file(path, join(lines));
  }

  std::size_t last_key = at;
  for (std::size_t i = at + 1; i < lines.size(); ++i) {
    Parsed p = parse(lines[i].text);
    if (p.kind == Kind::section) break;
    if (p.kind != Kind::key) continue;
    if (same_name(p.name, key)) {
      lines[i].text = std::string(p.name) + "=" + value;
      return replace_file(path, join(lines));
    }
    last_key = i;
  }
  if (lines[last_key].end.empty()) lines[last_key].end = end;
  lines.insert(lines.begin() + static_cast<long>(last_key) + 1, {std::string(key) + "=" + value, end});
  return replace_file(path, join(lines));
}
