#include "platform/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

std::unique_ptr<TextEncoding> TextEncoding::open(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value.
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return std::unique_ptr<TextEncoding>(new TextEncoding(cd));
}

TextEncoding::~TextEncoding() { iconv_close(static_cast<iconv_t>(cd_)); }

void TextEncoding::convert(std::string_view in, std::string& out) {
  std::string input = pending_;
  input.append(in);
  pending_.clear();
  char* src = input.data();
  size_t left = input.size();
  char chunk[1024];
  while (left > 0) {
    char* dst = chunk;
    size_t room = sizeof chunk;
    size_t rc = iconv(static_cast<iconv_t>(cd_), &src, &left, &dst, &room);
    out.append(chunk, dst - chunk);
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    if (errno == EINVAL) {  // incomplete sequence at the end: wait for more
      pending_.assign(src, left);
      break;
    }
    out.push_back('?');  // EILSEQ: a byte that is no character
    ++src;
    --left;
  }
}

std::string TextEncoding::convert_all(std::string_view in) {
  // A character of the stream that is still waiting for its second byte is
  // kept aside: it belongs to the next convert(), not to this string.
  std::string stream_pending;
  stream_pending.swap(pending_);
  std::string out;
  convert(in, out);
  out.append(pending_.size(), '?');
  pending_.swap(stream_pending);
  iconv(static_cast<iconv_t>(cd_), nullptr, nullptr, nullptr, nullptr);
  return out;
}

const char* terminal_codeset() {
  static const char* codeset = [] {
    std::setlocale(LC_CTYPE, "");
    const char* name = nl_langinfo(CODESET);
    if (name == nullptr || *name == '\0' || std::strcmp(name, "ANSI_X3.4-1968") == 0) return "UTF-8";
    return name;
  }();
  return codeset;
}

// For a codeset iconv does not know, its UTF-8 converter, which checks its
// input: ASCII comes through, other bytes mostly become "?". That one is
// built into the C library; without it nothing can be shown.
static TextEncoding& converter(const char* to, const char* from) {
  auto made = TextEncoding::open(to, from);
  if (!made) made = TextEncoding::open("UTF-8", "UTF-8");
  if (!made) {
    std::fprintf(stderr, "kelvra: no converter from %s to %s\n", from, to);
    std::_Exit(1);
  }
  return *made.release();  // lives for the whole process
}

TextEncoding& to_terminal() {
  static TextEncoding& enc = converter(terminal_codeset(), "CP936");
  return enc;
}

TextEncoding& from_terminal() {
  static TextEncoding& enc = converter("CP936", terminal_codeset());
  return enc;
}
