#include "platform/profile.h"

#include "platform/files.h"

#include <cassert>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// One line of a file: its text and its line end ("\r\n", "\n", "\r", or ""
// for a last line without one). An empty line may come with the empty lines
// after it: its end then holds all their ends.
struct Line {
  std::string_view text;
  std::string_view end;
};

// Whether a line that begins with `head` may still matter to a reader.
using MayMatter = bool (*)(std::string_view head, const void* context);

// Reads a file line by line, holding only the line at hand, so a file of any
// size (or with lines of any number) is read in memory bounded by its
// longest line. Runs of empty lines come as one line (see Line). A reader
// that looks for a section or key, and can tell from
// a line's beginning that the rest does not matter, has lines longer than
// head_size cut to that size, and gets no empty lines and no blanks before
// a line (runs of them are passed over at once).
class LineReader {
public:
  static constexpr std::size_t head_size = profile_chunk_size;
  // The bytes one read of the file asks for.
  static constexpr std::size_t chunk_size = profile_chunk_size;

  explicit LineReader(std::FILE* file, MayMatter may_matter = nullptr, const void* context = nullptr)
      : file_(file), may_matter_(may_matter), context_(context) {}
  // The lines of a text in memory.
  explicit LineReader(std::string text)
      : file_(nullptr), buffer_(std::move(text)), may_matter_(nullptr), context_(nullptr) {
    at_end_ = true;
  }

  // The next line (valid until the next call); false at the end of the file
  // or when reading fails (then failed()).
  bool next(Line& line) {
    if (may_matter_) pass_blanks();
    for (;;) {
      std::size_t stop = find_line_end();
      bool cr_at_edge = stop != std::string::npos && buffer_[stop] == '\r' && stop + 1 == buffer_.size();
      if (at_end_ || (stop != std::string::npos && !cr_at_edge)) return take(stop, line);
      scanned_ = stop == std::string::npos ? buffer_.size() : stop;
      // Judged once, as the line grows past its head: a line kept then is
      // read whole. Only the head is judged, as only the head is kept of a
      // line that is cut.
      if (may_matter_ && !judged_ && scanned_ - start_ > head_size) {
        judged_ = true;
        if (!may_matter_(std::string_view(buffer_).substr(start_, head_size), context_))
          cut_at_ = start_ + head_size;
      }
      fill();
    }
  }

  bool failed() const { return failed_; }

private:
  bool take(std::size_t stop, Line& line) {
    std::string_view all(buffer_);
    if (stop == std::string::npos) {
      if (start_ == buffer_.size()) return false;
      stop = buffer_.size();
    }
    std::size_t after = stop;
    if (stop < buffer_.size()) {
      after = stop + 1;
      if (buffer_[stop] == '\r' && after < buffer_.size() && buffer_[after] == '\n') ++after;
    }
    if (stop == start_) {
      while (after < buffer_.size() && (buffer_[after] == '\r' || buffer_[after] == '\n')) ++after;
    }
    line = {all.substr(start_, stop - start_), all.substr(stop, after - stop)};
    start_ = scanned_ = after;
    cut_at_ = std::string::npos;
    judged_ = false;
    return true;
  }

  void pass_blanks() {
    for (;;) {
      while (start_ < buffer_.size() && is_space(buffer_[start_])) ++start_;
      if (start_ < buffer_.size() || at_end_) break;
      scanned_ = start_;
      fill();
    }
    scanned_ = start_;
  }

  static bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  // The first "\r" or "\n" from scanned_ on, or npos.
  std::size_t find_line_end() const {
    const char* from = buffer_.data() + scanned_;
    std::size_t left = buffer_.size() - scanned_;
    // memchr looks at bytes; no string is made, so no terminator is missing.
    const void* lf = std::memchr(from, '\n', left);  // NOLINT(bugprone-not-null-terminated-result)
    if (lf != nullptr) left = static_cast<std::size_t>(static_cast<const char*>(lf) - from);
    const void* cr = std::memchr(from, '\r', left);  // NOLINT(bugprone-not-null-terminated-result)
    const void* stop = cr != nullptr ? cr : lf;
    return stop == nullptr ? std::string::npos
                           : static_cast<std::size_t>(static_cast<const char*>(stop) - buffer_.data());
  }

  void fill() {
    if (cut_at_ != std::string::npos) {
      // What was searched past the head goes; a "\r" at the edge stays.
      buffer_.erase(cut_at_, scanned_ - cut_at_);
      scanned_ = cut_at_;
      cut_at_ -= start_;
    }
    buffer_.erase(0, start_);
    scanned_ -= start_;
    start_ = 0;
    std::size_t had = buffer_.size();
    buffer_.resize(had + chunk_size);
    std::size_t n = std::fread(buffer_.data() + had, 1, chunk_size, file_);
    buffer_.resize(had + n);
    if (n == 0) {
      at_end_ = true;
      failed_ = std::ferror(file_) != 0;
    }
  }

  std::FILE* file_;
  std::string buffer_;
  std::size_t start_ = 0;                   // where the next line begins
  std::size_t scanned_ = 0;                 // searched for a line end up to here
  std::size_t cut_at_ = std::string::npos;  // the line at hand is cut here
  MayMatter may_matter_;
  const void* context_;
  bool judged_ = false;  // whether the line at hand is to be cut is settled
  bool at_end_ = false;
  bool failed_ = false;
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

// Names and values are CP936 text: a lead byte and the trail byte after it
// are one character, which is never split, never case-folded and never
// taken for the ASCII byte its trail byte equals (a trail "]" does not end
// a section name). Blanks, line ends, "=", ";" and quotes are never trail
// bytes, so only "]" and the case of letters need this.
bool is_lead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool is_trail(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// The size in bytes of the character at `at`: 2 for a lead and trail byte.
std::size_t char_size(std::string_view s, std::size_t at) {
  return at + 1 < s.size() && is_lead(s[at]) && is_trail(s[at + 1]) ? 2 : 1;
}

// Where the first "]" of its own stands, or npos.
std::size_t find_close(std::string_view s) {
  for (std::size_t at = 0; at < s.size(); at += char_size(s, at))
    if (s[at] == ']') return at;
  return std::string_view::npos;
}

// The longest start of `s` of at most `room` bytes that ends between
// characters.
std::size_t whole_chars(std::string_view s, std::size_t room) {
  if (s.size() <= room) return s.size();
  std::size_t at = 0;
  while (at + char_size(s, at) <= room) at += char_size(s, at);
  return at;
}

unsigned char fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// Names match without regard to the case of ASCII letters.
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

// The value of `key` in `section` among the lines that `next` gives: the
// first section of that name, the first key of that name in it. The value
// lies where the line does and stays valid while the line does.
template <typename NextLine>
std::optional<std::string_view> search(Wanted& wanted, NextLine next) {
  for (std::string_view text; next(text);) {
    Parsed p = parse(text);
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
  auto next = [&reader](std::string_view& text) {
    Line line;
    if (!reader.next(line)) return false;
    text = line.text;
    return true;
  };
  std::optional<std::string> value;
  if (auto found = search(wanted, next)) value = std::string(*found);
  return value;
}

// The lines of a text in memory, split as LineReader splits them.
class TextLines {
public:
  explicit TextLines(std::string_view text, std::size_t from = 0) : text_(text), at_(from) {}

  bool operator()(std::string_view& line) {
    if (at_ >= text_.size()) return false;
    std::size_t stop = at_;
    while (stop < text_.size() && text_[stop] != '\n' && text_[stop] != '\r') ++stop;
    line = text_.substr(at_, stop - at_);
    at_ = stop + 1;
    if (stop < text_.size() && text_[stop] == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
    return true;
  }

  std::size_t at() const { return at_; }

private:
  std::string_view text_;
  std::size_t at_;
};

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

// The file's content with `key` in `section` set to `value`, built while
// the old content is read line by line. Every other line is kept as it was;
// a new key goes after the last key line of the section, a new section at
// the end. New lines end as the file's first line does ("\r\n" for a new
// file; always on Windows).
// Windows' own profile writer ends the lines it writes with "\r\n" whatever
// the file's own lines end with; elsewhere new lines follow the file.
#ifdef _WIN32
constexpr bool new_lines_follow_the_file = false;
#else
constexpr bool new_lines_follow_the_file = true;
#endif

// The first of the line ends in `ends`.
std::string_view first_line_end(std::string_view ends) {
  return ends.substr(0, ends.starts_with("\r\n") ? 2 : 1);
}

class ProfileEdit {
public:
  ProfileEdit(const char* section, const char* key, const char* value)
      : section_(section), key_(key), value_(value) {}

  void add(const Line& line) {
    if (end_.empty())
      end_ = line.end.empty() || !new_lines_follow_the_file ? "\r\n" : std::string(first_line_end(line.end));
    Parsed p = done_ ? Parsed{} : parse(line.text);
    if (inside_ && p.kind == Kind::section) {
      insert_key();
    } else if (inside_ && p.kind == Kind::key) {
      flush_held();
      if (same_name(p.name, key_)) {
        emit(std::string(p.name) + "=" + value_, line.end);
        done_ = true;
        inside_ = false;
        return;
      }
    } else if (inside_) {
      // Blank and comment lines after the last key stay after a new key.
      held_.append(line.text).append(line.end);
      return;
    } else if (!done_ && p.kind == Kind::section && same_name(p.name, section_)) {
      inside_ = true;
    }
    emit(line.text, line.end);
  }

  // The whole new content, once every line has been added.
  std::string finish() {
    if (inside_) {
      insert_key();
    } else if (!done_) {
      emit_new_line("[" + section_ + "]");
      emit_new_line(key_ + "=" + value_);
    }
    return std::move(out_);
  }

private:
  void emit(std::string_view text, std::string_view end) {
    out_.append(text).append(end);
    open_last_line_ = end.empty();
  }

  // A line of our own; the line before it gets a line end when it has none.
  void emit_new_line(const std::string& text) {
    if (end_.empty()) end_ = "\r\n";
    if (open_last_line_) out_.append(end_);
    emit(text, end_);
  }

  void flush_held() {
    out_.append(held_);
    held_.clear();
  }

  void insert_key() {
    emit_new_line(key_ + "=" + value_);
    flush_held();
    done_ = true;
    inside_ = false;
  }

  std::string section_, key_, value_;
  std::string out_, held_, end_;
  bool inside_ = false, done_ = false, open_last_line_ = false;
};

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
  TextLines lines(content_);
  for (std::size_t at = 0;; at = lines.at()) {
    std::string_view text;
    if (!lines(text)) break;
    Parsed p = parse(text);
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
    return search(wanted, TextLines(content, s.line_at));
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

bool profile_write_string(const char* section, const char* key, const char* value, const char* path) {
  return profile_write_strings(section, {{key, value}}, path);
}

bool profile_write_strings(const char* section, std::initializer_list<ProfileEntry> entries,
                           const char* path) {
  assert(entries.size() > 0);
  std::string content;
  if (FileHandle f = open_file_handle(path, "rb")) {
    LineReader reader(f.get());
    ProfileEdit edit(section, entries.begin()->key, entries.begin()->value);
    for (Line line; reader.next(line);) edit.add(line);
    bool failed = reader.failed();
    f.reset();
    // A file that is there but cannot be read whole is never written over:
    // its other lines would be lost.
    if (failed) return false;
    content = edit.finish();
  } else if (errno == ENOENT) {
    content = ProfileEdit(section, entries.begin()->key, entries.begin()->value).finish();
  } else {
    return false;
  }
  for (auto entry = entries.begin() + 1; entry != entries.end(); ++entry) {
    LineReader reader(std::move(content));
    ProfileEdit edit(section, entry->key, entry->value);
    for (Line line; reader.next(line);) edit.add(line);
    content = edit.finish();
  }
  return replace_file(path, content);
}
