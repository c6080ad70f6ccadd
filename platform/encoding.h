#pragma once
// Conversion between the program's code page (CP936, GBK) and the
// terminal's encoding. Only the platform layer converts; everything above
// it speaks CP936 bytes.

#include <memory>
#include <string>
#include <string_view>

class TextEncoding {
public:
  // Opens a converter; null when the system knows no conversion between the
  // two encodings (names as "CP936", "UTF-8", "UTF-16LE").
  static std::unique_ptr<TextEncoding> open(const char* to, const char* from);
  ~TextEncoding();
  TextEncoding(const TextEncoding&) = delete;
  TextEncoding& operator=(const TextEncoding&) = delete;

  // Converts `in` and appends to `out`. An incomplete multi-byte sequence at
  // the end is kept and joined to the next call's input; an invalid byte is
  // written as "?" and skipped.
  void convert(std::string_view in, std::string& out);

  // Converts a whole string on its own: it neither takes nor disturbs what
  // convert() keeps for its next call. A character cut off at its end
  // becomes "?".
  std::string convert_all(std::string_view in);

private:
  // The system's converter; each system's encoding file defines it.
  class Converter;

  explicit TextEncoding(std::unique_ptr<Converter> converter);
  // Converts the whole characters at the start of `in` into `out` and
  // returns how many bytes they took; the rest is a character cut off by
  // the end.
  std::size_t convert_whole(std::string_view in, std::string& out);
  // Writes the "?"s for `count` bytes of a character cut off at the end,
  // and readies the converter for a string of its own.
  void mark_cut_off(std::size_t count, std::string& out);

  std::unique_ptr<Converter> converter_;
  std::string pending_;
};

// The terminal's encoding: the locale's codeset (UTF-8 for the C locale),
// on Windows UTF-8.
const char* terminal_codeset();

// Converters between CP936 and the terminal's encoding, made on first use.
// For a codeset the system cannot convert, a UTF-8 one, which lets ASCII
// through; without even that the process ends with a message, as nothing
// could be shown.
TextEncoding& to_terminal();
TextEncoding& from_terminal();
