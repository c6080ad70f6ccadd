#pragma once
// Profile files line by line, for the profile functions only: the one place
// their lines are split, in a file on disk and in a text in memory alike.

#include "platform/profile.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace profile_file {

// One line of a file: its text and its line end ("\r\n", "\n", "\r", or ""
// for a last line without one). An empty line may come with the empty lines
// after it: its end then holds all their ends.
struct Line {
  std::string_view text;
  std::string_view end;
};

// Whether a line that begins with `head` may still matter to a reader.
using MayMatter = bool (*)(std::string_view head, const void* context);

// Reads a file line by line, holding only the line at hand, so a file of any
// size (or with lines of any number) is read in memory bounded by its
// longest line. Runs of empty lines come as one line (see Line). A reader
// that looks for a section or key, and can tell from a line's beginning that
// the rest does not matter, has lines longer than head_size cut to that
// size, and gets no empty lines and no blanks before a line (runs of them
// are passed over at once).
class LineReader {
public:
  static constexpr std::size_t head_size = profile_chunk_size;
  // The bytes one read of the file asks for.
  static constexpr std::size_t chunk_size = profile_chunk_size;

  explicit LineReader(std::FILE* file, MayMatter may_matter = nullptr, const void* context = nullptr)
      : file_(file), may_matter_(may_matter), context_(context) {}
  // The lines of a text in memory from `from` on, split alike; the text
  // outlives the reader.
  explicit LineReader(std::string_view text, std::size_t from = 0)
      : file_(nullptr), data_(text), start_(from), scanned_(from), at_end_(true) {}

  // The next line (valid until the next call); false at the end of the file
  // or when reading fails (then failed()).
  bool next(Line& line);

  bool failed() const { return failed_; }

  // Where the next line begins in a text in memory.
  std::size_t at() const { return start_; }

private:
  bool take(std::size_t stop, Line& line);
  void pass_blanks();
  std::size_t find_line_end() const;
  void fill();

  std::FILE* file_;
  std::string buffer_;                      // what was read of the file
  std::string_view data_;                   // the text the lines are taken from
  std::size_t start_ = 0;                   // where the next line begins
  std::size_t scanned_ = 0;                 // searched for a line end up to here
  std::size_t cut_at_ = std::string::npos;  // the line at hand is cut here
  MayMatter may_matter_ = nullptr;
  const void* context_ = nullptr;
  bool judged_ = false;  // whether the line at hand is to be cut is settled
  bool at_end_ = false;
  bool failed_ = false;
};

}  // namespace profile_file
