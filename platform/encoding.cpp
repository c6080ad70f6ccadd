// Text conversion: what is the same on every system. The system's file
// converts whole characters; the half character a stream ends in is kept
// here for its next piece.

#include "platform/encoding.h"

#include <cstdio>
#include <cstdlib>

void TextEncoding::convert(std::string_view in, std::string& out) {
  std::string joined;  // only when a character waits for the rest of it
  if (!pending_.empty()) {
    joined = pending_;
    joined.append(in);
    in = joined;
  }
  std::size_t used = convert_whole(in, out);
  pending_.assign(in.substr(used));
}

std::string TextEncoding::convert_all(std::string_view in) {
  // A character of the stream that is still waiting for its second byte is
  // kept aside: it belongs to the next convert(), not to this string.
  std::string stream_pending;
  stream_pending.swap(pending_);
  std::string out;
  convert(in, out);
  mark_cut_off(pending_.size(), out);
  pending_.swap(stream_pending);
  return out;
}

namespace {

// For a codeset the system does not know, its UTF-8 converter, which checks
// its input: ASCII comes through, other bytes mostly become "?". That one
// the C library has built in; without it nothing can be shown, not even an
// alert, so the process ends and says why, with a status that says it failed.
TextEncoding& terminal_converter(const char* to, const char* from) {
  auto made = TextEncoding::open(to, from);
  if (!made) made = TextEncoding::open("UTF-8", "UTF-8");
  if (!made) {
    std::fprintf(stderr, "kelvra: no converter from %s to %s\n", from, to);
    std::_Exit(1);
  }
  return *made.release();  // lives for the whole process
}

}  // namespace

TextEncoding& to_terminal() {
  static TextEncoding& enc = terminal_converter(terminal_codeset(), "CP936");
  return enc;
}

TextEncoding& from_terminal() {
  static TextEncoding& enc = terminal_converter("CP936", terminal_codeset());
  return enc;
}
