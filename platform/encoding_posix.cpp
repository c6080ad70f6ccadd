// Text conversion through iconv.

#include "platform/encoding.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstring>

class TextEncoding::Converter {
public:
  explicit Converter(iconv_t opened) : cd(opened) {}
  ~Converter() { iconv_close(cd); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  iconv_t cd;
};

std::unique_ptr<TextEncoding> TextEncoding::open(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value.
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return std::unique_ptr<TextEncoding>(new TextEncoding(std::make_unique<Converter>(cd)));
}

TextEncoding::TextEncoding(std::unique_ptr<Converter> converter) : converter_(std::move(converter)) {}

TextEncoding::~TextEncoding() = default;

std::size_t TextEncoding::convert_whole(std::string_view in, std::string& out) {
  // iconv takes char** for its input but never writes through it.
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  char chunk[1024];
  while (left > 0) {
    char* dst = chunk;
    size_t room = sizeof chunk;
    size_t rc = iconv(converter_->cd, &src, &left, &dst, &room);
    out.append(chunk, static_cast<std::size_t>(dst - chunk));
    if (rc != static_cast<size_t>(-1) || errno == EINVAL) break;  // EINVAL: cut off at the end
    if (errno == E2BIG) continue;
    out.push_back('?');  // EILSEQ: a byte that is no character
    ++src;
    --left;
  }
  return in.size() - left;
}

void TextEncoding::mark_cut_off(std::size_t count, std::string& out) {
  out.append(count, '?');
  iconv(converter_->cd, nullptr, nullptr, nullptr, nullptr);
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
