// The files' rules that hold on every system: file stamps and the clock
// that judges them, and our temporary names and their age.

#include "platform/files_common.h"

#include <cstring>

namespace {

FileTime system_now() {
  return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
}

FileClock clock_call = system_now;

// Two seconds cover the coarsest file times in use (FAT's).
constexpr std::chrono::seconds settle_time{2};

const char temp_alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// Letters as the system's names compare them; only ASCII ones fold, as no
// byte of a CP936 character is to be taken for another.
char folded(char c) {
  return names_ignore_case && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

FileTime file_clock_now() { return clock_call(); }

void file_clock_replace(FileClock now) { clock_call = now ? now : system_now; }

bool file_times_settled(FileTime now, const FileStamp& stamp) {
  FileTime before = now - settle_time;
  return FileTime(std::chrono::nanoseconds(stamp.modified_ns)) < before &&
         FileTime(std::chrono::nanoseconds(stamp.changed_ns)) < before;
}

bool file_stamp(const char* name, FileStamp& out, bool& settled) {
  // The clock is read first: a change after it is stamped no earlier.
  FileTime now = file_clock_now();
  if (!system_file_stamp(name, out)) return false;
  settled = file_times_settled(now, out);
  return true;
}

std::string temp_name(const std::string& target, const unsigned char* random) {
  std::string name = target + temp_tag;
  for (std::size_t i = 0; i < temp_letters; ++i)
    name += temp_alphabet[random[i] % (sizeof temp_alphabet - 1)];
  return name;
}

bool is_temp_of(const std::string& entry, const std::string& base) {
  std::string head = base + temp_tag;
  if (entry.size() != head.size() + temp_letters) return false;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    char c = folded(entry[i]);
    bool fits =
        i < head.size() ? c == folded(head[i]) : c != '\0' && std::strchr(temp_alphabet, c) != nullptr;
    if (!fits) return false;
  }
  return true;
}

bool is_stale_temp(FileTime now, FileTime written) { return now - written > stale_temp_age; }
