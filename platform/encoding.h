#pragma once
// Conversion between the program's code page (CP936, GBK) and the
// terminal's encoding. Only the platform layer converts; everything above
// it speaks CP936 bytes.

#include <memory>
#include <string>
#include <string_view>

class TextEncoding {
public:
  // Opens a converter; null when iconv does not know one of the names.
  static std::unique_ptr<TextEncoding> open(const char* to, const char* from);
  ~TextEncoding();
  TextEncoding(const TextEncoding&) = delete;
  TextEncoding& operator=(const TextEncoding&) = delete;

  // Converts `in` and appends to `out`. An incomplete multi-byte sequence at
  // the end is kept and joined to the next call's input; an invalid byte is
  // written as "?" and skipped.
  void convert(std::string_view in, std::string& out);

  // Converts a whole string on its own: it neither takes nor disturbs what
  // convert() keeps for its next call.
  std::string convert_all(std::string_view in);

private:
  explicit TextEncoding(void* cd) : cd_(cd) {}
  void* cd_;  // iconv_t
  std::string pending_;
};

// The terminal's encoding: the locale's codeset, UTF-8 for the C locale.
const char* terminal_codeset();

// Converters between CP936 and the terminal's encoding, made on first use.
TextEncoding& to_terminal();
TextEncoding& from_terminal();
