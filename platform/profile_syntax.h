#pragma once
// The lines of a profile file as the profile functions read them, and the
// CP936 rules their names and values are cut and compared by. For the
// profile functions only.

#include <cstddef>
#include <string_view>

namespace profile_file {

enum class Kind { other, section, key };

struct Parsed {
  Kind kind = Kind::other;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key value, trimmed and unquoted
};

// A section line ("[name]", its name up to the first "]" of its own), a key
// line ("name=value"), or another (blank, comment, anything else).
Parsed parse(std::string_view line);

bool is_blank(char c);
std::string_view trim(std::string_view s);

// Names and values are CP936 text: a lead byte and the trail byte after it
// are one character, which is never split, never case-folded and never
// taken for the ASCII byte its trail byte equals (a trail "]" does not end
// a section name). Blanks, line ends, "=", ";" and quotes are never trail
// bytes, so only "]" and the case of letters need this.

// Where the first "]" of its own stands, or npos.
std::size_t find_close(std::string_view s);

// The longest start of `s` of at most `room` bytes that ends between
// characters.
std::size_t whole_chars(std::string_view s, std::size_t room);

// Names match without regard to the case of ASCII letters.
bool same_name(std::string_view a, std::string_view b);

}  // namespace profile_file
