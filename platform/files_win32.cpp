// Files and folders on Windows. Names go to the system's ANSI functions as
// they are: the program's code page, CP936, is the ANSI code page of the
// systems its files are made for.

#include "platform/files.h"

#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <io.h>

namespace {

bool is_folder(const char* name) {
  DWORD attributes = GetFileAttributesA(name);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::int64_t file_time_ns(const FILETIME& time) {
  ULARGE_INTEGER ticks;
  ticks.LowPart = time.dwLowDateTime;
  ticks.HighPart = time.dwHighDateTime;
  return static_cast<std::int64_t>(ticks.QuadPart) * 100;  // 100 ns ticks
}

bool write_whole(HANDLE file, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    DWORD chunk = left > 1u << 30 ? 1u << 30 : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(file, p, chunk, &written, nullptr) || written == 0) return false;
    p += written;
    left -= written;
  }
  return true;
}

bool sync_writes = true;

// The scratch folder while it is there, for the ways out. Ctrl+C's handler
// runs on a thread of its own, so the flags are atomic: the handler asks the
// thread that works in the folder to stop, and that thread, at its next
// file call, says it has stopped and waits for the process to end.
char live_scratch[MAX_PATH + 1];
std::atomic<bool> scratch_live = false;
std::atomic<bool> scratch_stop = false;
DWORD scratch_worker = 0;
HANDLE scratch_stopped = nullptr;
// Within the five seconds Windows gives a handler of the close event.
constexpr DWORD stop_wait_ms = 2000;

// Where the scratch folder's worker stops once asked to.
void stop_here_if_asked() {
  if (!scratch_stop || GetCurrentThreadId() != scratch_worker) return;
  SetEvent(scratch_stopped);
  for (;;) Sleep(INFINITE);
}

// Files beside a target while it is written: the target's name, the tag
// and a number. One left by a killed write is removed by a later write of
// the target, once it is old enough to belong to no write going on.
const char temp_tag[] = ".kelvra-";
constexpr std::int64_t stale_after_ns = std::int64_t{5} * 60 * 1000000000;

// Whether `name` is one create_beside makes for `base`: the tag, the
// process id, "-" and a tick count; a user's "f.kelvra-backup2" is not.
bool is_temp_of(const char* name, const std::string& base) {
  std::string head = base + temp_tag;
  if (_strnicmp(name, head.c_str(), head.size()) != 0) return false;
  const char* p = name + head.size();
  auto digits = [&p] {
    const char* start = p;
    while (*p >= '0' && *p <= '9') ++p;
    return p > start;
  };
  return digits() && *p++ == '-' && digits() && *p == '\0';
}

void remove_stale_temps(const std::string& target) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  std::string pattern = target + temp_tag + "*";
  std::size_t folder_end = target.find_last_of("\\/");
  std::string folder = folder_end == std::string::npos ? "" : target.substr(0, folder_end + 1);
  std::string base = target.substr(folder.size());
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && is_temp_of(found.cFileName, base) &&
        file_time_ns(now) - file_time_ns(found.ftLastWriteTime) > stale_after_ns)
      DeleteFileA((folder + found.cFileName).c_str());
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

// A new file beside `target`, made for writing; its name goes to `temp`.
HANDLE create_beside(const std::string& target, std::string& temp) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temp = target + temp_tag + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(GetTickCount() + attempt);
    HANDLE file =
        CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// Deletes the files in `folder` (ending in "\\").
void delete_files_in(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((folder + found.cFileName).c_str());
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

}  // namespace

unsigned current_directory(char* out, unsigned size) {
  char here[MAX_PATH + 1];
  DWORD length = GetCurrentDirectoryA(sizeof here, here);
  if (length == 0 || length >= sizeof here || length + 1 > size) return 0;
  std::memcpy(out, here, length + 1);
  return length;
}

std::string name_from_os(const char* name) { return name; }

std::FILE* open_file(const char* name, const char* mode) {
  stop_here_if_asked();
  if (is_folder(name)) {
    errno = EACCES;
    return nullptr;
  }
  std::FILE* f = std::fopen(name, mode);
  // Only a file on a disk: no device such as CON or NUL, no pipe.
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the C library gives the handle as an integer.
  if (f != nullptr && GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)))) != FILE_TYPE_DISK) {
    std::fclose(f);
    errno = EACCES;
    return nullptr;
  }
  return f;
}

bool file_stamp(const char* name, FileStamp& out, bool& settled) {
  // The clock is read first: a change after it is stamped no earlier.
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  HANDLE file = CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  bool ok = GetFileInformationByHandle(file, &info);
  CloseHandle(file);
  if (!ok) return false;
  out.device = info.dwVolumeSerialNumber;
  out.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  out.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  out.modified_ns = file_time_ns(info.ftLastWriteTime);
  out.changed_ns = out.modified_ns;  // Windows keeps no time of the last change of attributes
  // Two seconds cover the coarsest file times in use (FAT's).
  std::int64_t settled_before = file_time_ns(now) - 2000000000LL;
  settled = out.modified_ns < settled_before;
  return true;
}

bool replace_file(const char* name, const std::string& content) {
  std::string target = name;
  DWORD attributes = GetFileAttributesA(name);
  bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  // What could not be opened for writing is not replaced either.
  if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) return false;
  remove_stale_temps(target);
  // Where no file can be made beside it, nothing is written.
  std::string temp;
  HANDLE file = create_beside(target, temp);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = write_whole(file, content) && (!sync_writes || FlushFileBuffers(file));
  ok = CloseHandle(file) && ok;
  if (ok && MoveFileExA(temp.c_str(), name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  DeleteFileA(temp.c_str());
  return false;
}

bool append_to_file(const char* name, const std::string& text) {
  if (is_folder(name)) return false;
  HANDLE file = CreateFileA(name, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = GetFileType(file) == FILE_TYPE_DISK && write_whole(file, text);
  return CloseHandle(file) && ok;
}

bool create_new_file(const char* name) {
  HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  return file != INVALID_HANDLE_VALUE && CloseHandle(file);
}

void set_write_sync(bool on) { sync_writes = on; }

std::string make_scratch_folder() {
  char base[MAX_PATH + 1];
  DWORD length = GetTempPathA(sizeof base, base);
  if (length == 0 || length >= sizeof base) return "";
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::string name = std::string(base) + "kelvra-" + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(GetTickCount() + attempt);
    if (name.size() >= sizeof live_scratch) return "";
    if (CreateDirectoryA(name.c_str(), nullptr)) {
      std::memcpy(live_scratch, name.c_str(), name.size() + 1);
      if (!scratch_stopped) scratch_stopped = CreateEventA(nullptr, TRUE, FALSE, nullptr);
      scratch_worker = GetCurrentThreadId();
      scratch_live = true;
      return name;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) return "";
  }
  return "";
}

void remove_scratch_folder_now() {
  // Called from another thread (a control handler), the worker first stops
  // making files, so none is made after the last pass below.
  if (scratch_live && GetCurrentThreadId() != scratch_worker && scratch_stopped) {
    scratch_stop = true;
    WaitForSingleObject(scratch_stopped, stop_wait_ms);
  }
  if (!scratch_live.exchange(false)) return;
  // Should the worker not have stopped in time: a few passes, until the
  // folder goes.
  std::string folder = std::string(live_scratch) + "\\";
  for (int pass = 0; pass < 20; ++pass) {
    delete_files_in(folder);
    if (RemoveDirectoryA(live_scratch)) return;
    Sleep(10);
  }
}

bool delete_file(const char* name) {
  stop_here_if_asked();
  return DeleteFileA(name) != 0;
}

bool remove_folder(const char* name) {
  stop_here_if_asked();
  if (!RemoveDirectoryA(name)) return false;
  if (scratch_live && std::strcmp(name, live_scratch) == 0) scratch_live = false;
  return true;
}
