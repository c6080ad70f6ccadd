// Writing profile files: one key set, every other line kept as it was, and
// the file replaced in one step.

#include "platform/files.h"
#include "platform/profile.h"
#include "platform/profile_lines.h"
#include "platform/profile_syntax.h"

#include <cassert>
#include <cerrno>
#include <string>
#include <string_view>

using namespace profile_file;

namespace {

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

// The file's content with `key` in `section` set to `value`, built while
// the old content is read line by line. Every other line is kept as it was;
// a new key goes after the last key line of the section, a new section at
// the end. New lines end as the file's first line does ("\r\n" for a new
// file; always on Windows).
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
    LineReader reader(content);
    ProfileEdit edit(section, entry->key, entry->value);
    for (Line line; reader.next(line);) edit.add(line);
    content = edit.finish();
  }
  return replace_file(path, content);
}
