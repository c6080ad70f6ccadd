// Files and folders on Windows. Names go to the system's ANSI functions as
// they are: the program's code page, CP936, is the ANSI code page of the
// systems its files are made for.

#include "platform/files.h"

#include <windows.h>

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

bool write_in_place(const char* target, const std::string& content) {
  HANDLE file = CreateFileA(target, GENERIC_WRITE, FILE_SHARE_READ, nullptr, TRUNCATE_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = write_whole(file, content);
  return CloseHandle(file) && ok;
}

// A new file beside `target`, made for writing; its name goes to `temp`.
HANDLE create_beside(const std::string& target, std::string& temp) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temp = target + "." + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(GetTickCount() + attempt);
    HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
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
  if (is_folder(name)) {
    errno = EACCES;
    return nullptr;
  }
  std::FILE* f = std::fopen(name, mode);
  // Only a file on a disk: no device such as CON or NUL, no pipe.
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
  std::string temp;
  HANDLE file = create_beside(target, temp);
  if (file == INVALID_HANDLE_VALUE) {
    // A folder we may not write in, holding a file we may: only a write in
    // place is left, as the file is opened for writing anywhere else.
    return exists && write_in_place(name, content);
  }
  bool ok = write_whole(file, content) && FlushFileBuffers(file);
  ok = CloseHandle(file) && ok;
  if (ok && MoveFileExA(temp.c_str(), name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DeleteFileA(temp.c_str());
  return false;
}

std::string make_scratch_folder() {
  char base[MAX_PATH + 1];
  DWORD length = GetTempPathA(sizeof base, base);
  if (length == 0 || length >= sizeof base) return "";
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::string name = std::string(base) + "kelvra-" + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(GetTickCount() + attempt);
    if (CreateDirectoryA(name.c_str(), nullptr)) return name;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return "";
  }
  return "";
}

bool delete_file(const char* name) { return DeleteFileA(name) != 0; }

bool remove_folder(const char* name) { return RemoveDirectoryA(name) != 0; }
