#include "platform/profile_syntax.h"

namespace profile_file {

namespace {

bool is_lead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool is_trail(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// The size in bytes of the character at `at`: 2 for a lead and trail byte.
std::size_t char_size(std::string_view s, std::size_t at) {
  return at + 1 < s.size() && is_lead(s[at]) && is_trail(s[at + 1]) ? 2 : 1;
}

unsigned char fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

std::string_view unquote(std::string_view s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

}  // namespace

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

std::size_t find_close(std::string_view s) {
  for (std::size_t at = 0; at < s.size(); at += char_size(s, at))
    if (s[at] == ']') return at;
  return std::string_view::npos;
}

std::size_t whole_chars(std::string_view s, std::size_t room) {
  if (s.size() <= room) return s.size();
  std::size_t at = 0;
  while (at + char_size(s, at) <= room) at += char_size(s, at);
  return at;
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    std::size_t n = char_size(a, i);
    if (n != char_size(b, i)) return false;
    if (n == 2 ? a.compare(i, 2, b, i, 2) != 0 : fold(a[i]) != fold(b[i])) return false;
    i += n;
  }
  return true;
}

Parsed parse(std::string_view line) {
  std::string_view body = trim(line);
  if (body.empty() || body.front() == ';') return {};
  if (body.front() == '[') {
    std::string_view name = body.substr(1);
    name = name.substr(0, find_close(name));
    return {Kind::section, trim(name), {}};
  }
  std::size_t eq = body.find('=');
  if (eq == std::string_view::npos) return {};
  return {Kind::key, trim(body.substr(0, eq)), unquote(trim(body.substr(eq + 1)))};
}

}  // namespace profile_file
