#pragma once
// Localized texts: one profile file per language in the current directory.
// A text file is read once and looked up in memory until it changes, so an
// edited or replaced file shows at the next lookup.

#include <string>

// Language ids: first_language to last_language have a language code.
// Texts ship for Simplified Chinese and English, the two that the selection
// screen offers and that a few screens speak to directly.
inline constexpr int first_language = 10001;
inline constexpr int last_language = 10012;
inline constexpr int language_chinese = 10001;
inline constexpr int language_english = 10002;

// Copies the three-letter code of the language into `out` (4 bytes) and
// returns 1; 0 for an id without a code, `out` untouched.
int language_code(int language, char* out);

// The path of the language's text file ("<current directory>/<code>.kvl"),
// or "" when the current directory does not fit the path buffer.
std::string text_file_path(const char* code);

// The path of `name` in the current directory, or "" when the directory
// does not fit a buffer of `buffer_size` bytes.
std::string current_directory_path(const char* name, unsigned buffer_size);

// 1 when the file opens for reading, else 0.
int file_exists(const char* path);

// 1 when the text file at `path` opens for reading, else 0. The file is
// read then, for the lookups that follow.
int text_file_opens(const std::string& path);

// A text of the text file at `path`, as profile_get_string() gives it.
unsigned text_file_string(const std::string& path, const char* section, const char* key, const char* fallback,
                          char* out, unsigned size);

// Prints the text (at most 249 bytes), or its number when the file lacks it.
// Returns 1 when the text file opened; prints nothing and returns 0 otherwise.
int print_text(int language, int number, const char* section);

// An integer of section "Menu": 1 when the key is missing, 0 when the text
// file does not open.
int menu_number(int language, int number);
