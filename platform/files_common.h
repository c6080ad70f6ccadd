#pragma once
// The files' rules written once for every system (files.cpp), and what each
// system's files (files_posix.cpp, files_win32.cpp) give them.

#include "platform/files.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <string>

// Our temporary files beside a file while it is written: its name, the tag
// and temp_letters random lower-case letters and digits. Only that name is
// ours, so a file a user names by hand ("kvlg.kvi.kelvra-backup") is never
// taken for one of ours.
inline constexpr char temp_tag[] = ".kelvra-tmp-";
inline constexpr std::size_t temp_letters = 16;

// Windows' file names ignore case, so our temporary names do there too.
#ifdef _WIN32
inline constexpr bool names_ignore_case = true;
#else
inline constexpr bool names_ignore_case = false;
#endif

// The temporary name beside `target` that `random` (temp_letters bytes) gives.
std::string temp_name(const std::string& target, const unsigned char* random);

// Whether `entry`, a name in the folder of the file named `base`, is one of
// our temporary names for that file.
bool is_temp_of(const std::string& entry, const std::string& base);

// A write takes seconds at most; a temporary file of ours left alone this
// long was left by a write that was killed.
inline constexpr std::chrono::minutes stale_temp_age{5};
bool is_stale_temp(FileTime now, FileTime written);

// The start of a scratch folder's name under the temporary directory.
inline constexpr char scratch_prefix[] = "kelvra-";

// The scratch folder while it is there, for the ways out of the program:
// its name as the program has it and as the system names it (in the
// system's characters). Set and cleared outside the ways out, read by them
// (a signal handler, or a control handler's thread): the flag is lock-free.
template <typename SystemChar, std::size_t Size>
class ScratchRecord {
public:
  static_assert(std::atomic<bool>::is_always_lock_free);

  // False, and nothing recorded, when a name does not fit.
  bool set(const std::string& name, const std::basic_string<SystemChar>& system_name) {
    live_ = false;
    if (name.size() >= Size || system_name.size() >= Size) return false;
    std::memcpy(name_, name.c_str(), name.size() + 1);
    std::memcpy(system_name_, system_name.c_str(), (system_name.size() + 1) * sizeof(SystemChar));
    live_ = true;
    return true;
  }
  void clear() { live_ = false; }
  // Clears the record; whether it was there, for one way out of several at once.
  bool take() { return live_.exchange(false); }
  bool live() const { return live_; }
  // Whether `name` (the program's) is the recorded folder.
  bool is(const char* name) const { return live_ && std::strcmp(name, name_) == 0; }
  const char* name() const { return name_; }
  const SystemChar* system_name() const { return system_name_; }

private:
  char name_[Size] = {};
  SystemChar system_name_[Size] = {};
  std::atomic<bool> live_ = false;
};

// The system's part of file_stamp(): the stamp of the file at the name, its
// times from 1970; false when there is none.
bool system_file_stamp(const char* name, FileStamp& out);
