#pragma once
// Files and folders by CP936 names; the names are converted for the
// operating system here. Relative names start from the current directory.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// Copies the current directory into `out` (room for `size` bytes with the
// terminator) and returns its length; returns 0 and leaves `out` alone when
// it does not fit or cannot be read.
unsigned current_directory(char* out, unsigned size);

// The separator of the paths the program builds.
#ifdef _WIN32
inline constexpr char path_separator = '\\';
#else
inline constexpr char path_separator = '/';
#endif

// A name the operating system gave us (a command-line argument) in CP936.
std::string name_from_os(const char* name);

// fopen with a CP936 name; a folder does not open, as on Windows, and only
// a regular file opens, for reading or writing (no pipe or device).
std::FILE* open_file(const char* name, const char* mode);

// An open file that closes itself when it goes, and open_file() giving one.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;
inline FileHandle open_file_handle(const char* name, const char* mode) {
  return FileHandle(open_file(name, mode));
}

// What the file system tells of a file without opening it: a change of its
// content, its permissions or which file stands at the name gives another
// stamp. Its times are nanoseconds from 1970.
struct FileStamp {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modified_ns = 0, changed_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at the name; false when there is none. `settled`
// tells whether every later change is sure to give another stamp: file
// times come from a coarse clock (on some file systems in whole seconds), so
// a change soon after the last one may keep the stamp.
bool file_stamp(const char* name, FileStamp& out, bool& settled);

// The times of files and of the clock that judges them.
using FileTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;

// Whether a stamp read at `now` is settled: both its times are more than
// two seconds before it.
bool file_times_settled(FileTime now, const FileStamp& stamp);

// The clock file times are judged by: the system's. For tests, `now` in
// its place; nullptr puts the system's back.
using FileClock = FileTime (*)();
FileTime file_clock_now();
void file_clock_replace(FileClock now);

// Replaces the file's content with `content` as one step: a file beside it
// is written first and then renamed over it, so the file is always either
// the old or the new one whole. False, and the old content kept, when that
// fails: the folder is missing or lets no file be made beside it, or the
// file (no regular file, one without write access) could not be opened for
// writing. A symbolic link is written through only when it and the file it
// leads to are our own and that file is a regular one; so is a link in place
// of a folder on the way below the working folder, to a folder of our own.
// What killed writes of the file left beside it minutes ago is removed.
bool replace_file(const char* name, const std::string& content);

// Adds `text` at the end of the file, making it when missing; links as for
// replace_file(). False when the file cannot be written.
bool append_to_file(const char* name, const std::string& text);

// Makes a new empty file; false when anything holds the name already (a
// link is not followed), a folder on the way is a link as replace_file()
// refuses it, or it cannot be made.
bool create_new_file(const char* name);

// Whether replace_file() syncs the new file to disk before the rename (it
// does unless told). Only the profile fuzz target turns it off, to reach
// thousands of writes a second on a scratch file.
void set_write_sync(bool on);

// Makes a new private folder under the system's temporary folder (the one
// the user's environment names) and returns its name; "" when none can be
// made. Until remove_folder() removes it, every way out of the program
// removes it with what is in it (remove_scratch_folder_now()).
std::string make_scratch_folder();

// Removes the folder of make_scratch_folder(), if it is still there, and
// everything in it. Safe on any of the program's ways out (a signal
// handler, another thread).
void remove_scratch_folder_now();

// Deletes a file; false when it cannot be deleted (for example, it is missing).
bool delete_file(const char* name);

// Removes an empty folder; false when it is not empty or cannot be removed.
bool remove_folder(const char* name);
