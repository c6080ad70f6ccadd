// CP936 to UTF-8 and back, fed whole and in pieces cut at arbitrary points.
//
// The input: byte 0 picks the direction (bit 0: from UTF-8), byte 1 the
// number of cuts (its low 3 bits), the next bytes the cut points (each
// taken modulo the text's length), and the rest is the text.
//
// Checked: the pieces give what the whole gives, short only of the
// incomplete character still kept for the next call (which convert_all
// writes as "?" a byte: at most 5 bytes, as iconv waits for the whole of
// the old 5- and 6-byte UTF-8 forms before it refuses them); convert_all between the pieces
// does not disturb that kept tail; and a text that converts without an
// invalid byte converts back to itself.

#include "fuzz_check.h"
#include "platform/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// True when iconv converts the whole text without a fault: the text is
// valid in `from` and every character has a place in `to`.
bool converts_cleanly(const char* to, const char* from, std::string_view text) {
  iconv_t cd = iconv_open(to, from);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value.
  FUZZ_CHECK(cd != reinterpret_cast<iconv_t>(-1));
  std::string in(text);
  char* src = in.data();
  size_t left = in.size();
  std::string out(in.size() * 4 + 16, '\0');
  char* dst = out.data();
  size_t room = out.size();
  bool clean = iconv(cd, &src, &left, &dst, &room) != static_cast<size_t>(-1) && left == 0;
  iconv_close(cd);
  return clean;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const bool from_utf8 = data[0] & 1;
  std::size_t cut_count = data[1] & 7;
  if (size < 2 + cut_count) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 2 + cut_count, size - 2 - cut_count);
  std::vector<std::size_t> cuts;
  for (std::size_t i = 0; i < cut_count; ++i)
    cuts.push_back(text.empty() ? 0 : data[2 + i] % (text.size() + 1));
  cuts.push_back(text.size());
  std::sort(cuts.begin(), cuts.end());

  const char* to = from_utf8 ? "CP936" : "UTF-8";
  const char* from = from_utf8 ? "UTF-8" : "CP936";
  auto forward = TextEncoding::open(to, from);
  auto back = TextEncoding::open(from, to);
  FUZZ_CHECK(forward && back);

  const std::string whole = forward->convert_all(text);

  // Each piece is a copy of exactly its bytes, so a read past its end is
  // caught by the sanitizers.
  std::string streamed;
  std::size_t start = 0;
  for (std::size_t cut : cuts) {
    std::string piece(text.substr(start, cut - start));
    forward->convert(piece, streamed);
    FUZZ_CHECK(forward->convert_all(piece) == TextEncoding::open(to, from)->convert_all(piece));
    start = cut;
  }
  FUZZ_CHECK(whole.compare(0, streamed.size(), streamed) == 0);
  const std::string tail = whole.substr(std::min(streamed.size(), whole.size()));
  FUZZ_CHECK(streamed.size() <= whole.size());
  FUZZ_CHECK(tail.size() <= 5 && tail.find_first_not_of('?') == std::string::npos);

  if (converts_cleanly(to, from, text)) {
    FUZZ_CHECK(tail.empty());
    FUZZ_CHECK(back->convert_all(whole) == text);
  }
  return 0;
}
