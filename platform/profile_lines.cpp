#include "platform/profile_lines.h"

#include <cstring>

namespace profile_file {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool LineReader::next(Line& line) {
  if (may_matter_) pass_blanks();
  for (;;) {
    std::size_t stop = find_line_end();
    bool cr_at_edge = stop != std::string::npos && data_[stop] == '\r' && stop + 1 == data_.size();
    if (at_end_ || (stop != std::string::npos && !cr_at_edge)) return take(stop, line);
    scanned_ = stop == std::string::npos ? data_.size() : stop;
    // Judged once, as the line grows past its head: a line kept then is
    // read whole. Only the head is judged, as only the head is kept of a
    // line that is cut.
    if (may_matter_ && !judged_ && scanned_ - start_ > head_size) {
      judged_ = true;
      if (!may_matter_(data_.substr(start_, head_size), context_)) cut_at_ = start_ + head_size;
    }
    fill();
  }
}

bool LineReader::take(std::size_t stop, Line& line) {
  if (stop == std::string::npos) {
    if (start_ >= data_.size()) return false;
    stop = data_.size();
  }
  std::size_t after = stop;
  if (stop < data_.size()) {
    after = stop + 1;
    if (data_[stop] == '\r' && after < data_.size() && data_[after] == '\n') ++after;
  }
  if (stop == start_) {
    while (after < data_.size() && (data_[after] == '\r' || data_[after] == '\n')) ++after;
  }
  line = {data_.substr(start_, stop - start_), data_.substr(stop, after - stop)};
  start_ = scanned_ = after;
  cut_at_ = std::string::npos;
  judged_ = false;
  return true;
}

void LineReader::pass_blanks() {
  for (;;) {
    while (start_ < data_.size() && is_space(data_[start_])) ++start_;
    if (start_ < data_.size() || at_end_) break;
    scanned_ = start_;
    fill();
  }
  scanned_ = start_;
}

// The first "\r" or "\n" from scanned_ on, or npos.
std::size_t LineReader::find_line_end() const {
  if (scanned_ >= data_.size()) return std::string::npos;
  const char* from = data_.data() + scanned_;
  std::size_t left = data_.size() - scanned_;
  // memchr looks at bytes; no string is made, so no terminator is missing.
  const void* lf = std::memchr(from, '\n', left);  // NOLINT(bugprone-not-null-terminated-result)
  if (lf != nullptr) left = static_cast<std::size_t>(static_cast<const char*>(lf) - from);
  const void* cr = std::memchr(from, '\r', left);  // NOLINT(bugprone-not-null-terminated-result)
  const void* stop = cr != nullptr ? cr : lf;
  return stop == nullptr ? std::string::npos
                         : static_cast<std::size_t>(static_cast<const char*>(stop) - data_.data());
}

// Reads the next chunk of the file behind what is held; only a reader of a
// file gets here, as a text in memory is at its end from the start.
void LineReader::fill() {
  if (cut_at_ != std::string::npos) {
    // What was searched past the head goes; a "\r" at the edge stays.
    buffer_.erase(cut_at_, scanned_ - cut_at_);
    scanned_ = cut_at_;
    cut_at_ -= start_;
  }
  buffer_.erase(0, start_);
  scanned_ -= start_;
  start_ = 0;
  std::size_t had = buffer_.size();
  buffer_.resize(had + chunk_size);
  std::size_t n = std::fread(buffer_.data() + had, 1, chunk_size, file_);
  buffer_.resize(had + n);
  data_ = buffer_;
  if (n == 0) {
    at_end_ = true;
    failed_ = std::ferror(file_) != 0;
  }
}

}  // namespace profile_file
