// Conversions between code pages on Windows: CP936, UTF-8 and UTF-16LE, a
// character at a time through UTF-16, with iconv's results elsewhere: an
// incomplete character at the end waits for the next call, and a byte (of
// UTF-16 a code unit) that starts no character, or a character the target
// cannot hold, becomes "?".

#include "platform/encoding.h"

#include <windows.h>

#include <cstring>

namespace {

constexpr UINT utf16 = 1200;

struct CodePages {
  UINT to, from;
};

UINT code_page(const char* name) {
  if (_stricmp(name, "CP936") == 0 || _stricmp(name, "GBK") == 0) return 936;
  if (_stricmp(name, "UTF-8") == 0 || _stricmp(name, "UTF8") == 0) return CP_UTF8;
  if (_stricmp(name, "UTF-16LE") == 0) return utf16;
  return 0;
}

// Length of the character at the start of s[0, n): above 0 for a whole one,
// 0 when it is cut off by the end, -1 when s[0] starts none.
int char_length(UINT page, const unsigned char* s, std::size_t n) {
  if (page == utf16) {
    if (n < 2) return 0;
    unsigned unit = s[0] | (s[1] << 8);
    if (unit < 0xD800 || unit > 0xDFFF) return 2;
    if (unit > 0xDBFF) return -1;
    if (n < 4) return 0;
    unsigned low = s[2] | (s[3] << 8);
    return low >= 0xDC00 && low <= 0xDFFF ? 4 : -1;
  }
  if (s[0] < 0x80) return 1;
  if (page == 936) {
    if (s[0] == 0x80) return 1;  // the euro sign
    if (s[0] == 0xFF) return -1;
    return n < 2 ? 0 : 2;
  }
  int length = s[0] >= 0xF0 ? 4 : s[0] >= 0xE0 ? 3 : s[0] >= 0xC2 ? 2 : -1;
  if (length < 0 || s[0] > 0xF4) return -1;
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) >= n) return 0;
    if ((s[i] & 0xC0) != 0x80) return -1;
  }
  return length;
}

// One whole character from `from` to `to`; false when it is none or the
// target has no such character.
bool convert_char(const CodePages& pages, const char* s, int n, std::string& out) {
  wchar_t wide[2];
  int units;
  if (pages.from == utf16) {
    units = n / 2;
    std::memcpy(wide, s, static_cast<std::size_t>(n));
  } else {
    units = MultiByteToWideChar(pages.from, MB_ERR_INVALID_CHARS, s, n, wide, 2);
    if (units <= 0) return false;
  }
  if (pages.to == utf16) {
    out.append(reinterpret_cast<const char*>(wide), static_cast<std::size_t>(units) * 2);
    return true;
  }
  char bytes[8];
  BOOL lost = FALSE;
  int made =
      WideCharToMultiByte(pages.to, pages.to == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS, wide,
                          units, bytes, sizeof bytes, nullptr, pages.to == CP_UTF8 ? nullptr : &lost);
  if (made <= 0 || lost) return false;
  out.append(bytes, static_cast<std::size_t>(made));
  return true;
}

// What a "?" stands for: of UTF-16 a whole code unit, or a surrogate pair
// as one, so that the units after it stay aligned; of a byte code page one
// byte, as iconv's caller does.
int skipped_length(UINT from, int length) {
  if (from != utf16) return 1;
  return length > 0 ? length : 2;
}

// The "?"s for input cut off at the end: one a byte, as iconv's caller
// gives; of UTF-16 one for the unit or pair begun.
std::size_t cut_off_count(UINT from, std::size_t bytes) { return from == utf16 ? (bytes + 1) / 2 : bytes; }

void put_ascii(UINT to, char c, std::string& out) {
  out.push_back(c);
  if (to == utf16) out.push_back('\0');
}

}  // namespace

class TextEncoding::Converter {
public:
  Converter(UINT to, UINT from) : pages{to, from} {}

  CodePages pages;
};

std::unique_ptr<TextEncoding> TextEncoding::open(const char* to, const char* from) {
  UINT to_page = code_page(to), from_page = code_page(from);
  if (to_page == 0 || from_page == 0) return nullptr;
  return std::unique_ptr<TextEncoding>(new TextEncoding(std::make_unique<Converter>(to_page, from_page)));
}

TextEncoding::TextEncoding(std::unique_ptr<Converter> converter) : converter_(std::move(converter)) {}

TextEncoding::~TextEncoding() = default;

std::size_t TextEncoding::convert_whole(std::string_view in, std::string& out) {
  const CodePages& pages = converter_->pages;
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  std::size_t left = in.size();
  while (left > 0) {
    int length = char_length(pages.from, s, left);
    if (length == 0) break;  // cut off at the end
    if (length == 1 && s[0] < 0x80) {
      put_ascii(pages.to, static_cast<char>(s[0]), out);
    } else if (length < 0 || !convert_char(pages, reinterpret_cast<const char*>(s), length, out)) {
      put_ascii(pages.to, '?', out);
      length = skipped_length(pages.from, length);
    }
    s += length;
    left -= static_cast<std::size_t>(length);
  }
  return in.size() - left;
}

void TextEncoding::mark_cut_off(std::size_t count, std::string& out) {
  const CodePages& pages = converter_->pages;
  for (std::size_t i = 0; i < cut_off_count(pages.from, count); ++i) put_ascii(pages.to, '?', out);
}

// Pipes and files carry UTF-8, the same bytes the Linux build writes to
// them; a console is written through its wide-character interface.
const char* terminal_codeset() { return "UTF-8"; }
