// Files and folders on Windows, through the system's UTF-16 functions: the
// program's CP936 names are converted, so they work whatever the system's
// ANSI code page. The current folder and the temporary folder are read in
// UTF-16 too; where their names hold characters CP936 lacks, those read as
// "?", which no file name holds, and a name that starts with such a folder
// is given back the folder's own UTF-16 name.

#include "platform/files_common.h"
#include "platform/wide_names_win32.h"

#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <io.h>
#include <random>

namespace {

constexpr UINT cp936 = 936;

std::wstring widen(const char* name, UINT page) {
  int length = MultiByteToWideChar(page, 0, name, -1, nullptr, 0);
  if (length <= 0) return L"";
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(page, 0, name, -1, wide.data(), length);
  wide.pop_back();  // the terminator
  return wide;
}

// Whether `name` is `folder` or names something below it.
bool starts_with_folder(const char* name, const std::string& folder) {
  if (folder.empty() || std::strncmp(name, folder.c_str(), folder.size()) != 0) return false;
  char next = name[folder.size()];
  return next == '\0' || next == '\\' || next == '/' || folder.back() == '\\';
}

// What `name` continues with below `folder` in UTF-16 (folder as it is,
// `folder_cp936` its CP936 form), when it starts with it.
bool below_folder(const char* name, const std::wstring& folder, const std::string& folder_cp936,
                  std::wstring& out) {
  if (!starts_with_folder(name, folder_cp936)) return false;
  out = folder + widen(name + folder_cp936.size(), cp936);
  return true;
}

bool is_folder(const char* name) {
  DWORD attributes = GetFileAttributesW(wide_name(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// File times count 100 ns ticks from 1601.
FileTime file_time(const FILETIME& time) {
  ULARGE_INTEGER ticks;
  ticks.LowPart = time.dwLowDateTime;
  ticks.HighPart = time.dwHighDateTime;
  constexpr std::int64_t ticks_to_1970 = 116444736000000000;
  return FileTime(
      std::chrono::nanoseconds((static_cast<std::int64_t>(ticks.QuadPart) - ticks_to_1970) * 100));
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
ScratchRecord<wchar_t, 2 * MAX_PATH + 1> scratch;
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

// Removes what killed writes of `target` left beside it: files of our
// temporary name, untouched for minutes.
void remove_stale_temps(const std::string& target) {
  FileTime now = file_clock_now();
  std::wstring wide_target = wide_name(target.c_str());
  std::size_t folder_end = wide_target.find_last_of(L"\\/");
  std::wstring folder = folder_end == std::wstring::npos ? L"" : wide_target.substr(0, folder_end + 1);
  std::string base = narrow_name(wide_target.substr(folder.size()).c_str());
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((wide_target + widen(temp_tag, cp936) + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        is_temp_of(narrow_name(found.cFileName), base) &&
        is_stale_temp(now, file_time(found.ftLastWriteTime)))
      DeleteFileW((folder + found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// A new file beside `target`, made for writing; its name goes to `temp`.
HANDLE create_beside(const std::string& target, std::string& temp) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[temp_letters];
    std::random_device source;  // the system's random numbers (rand_s)
    for (unsigned char& r : random) r = static_cast<unsigned char>(source());
    temp = temp_name(target, random);
    HANDLE file = CreateFileW(wide_name(temp.c_str()).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// Deletes the files in `folder` (ending in "\\").
void delete_files_in(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((folder + found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

}  // namespace

std::wstring wide_name(const char* name) {
  wchar_t here[MAX_PATH + 1];
  DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, here);
  std::wstring out;
  if (length > 0 && length <= MAX_PATH && below_folder(name, here, narrow_name(here), out)) return out;
  if (scratch.live() && below_folder(name, scratch.system_name(), scratch.name(), out)) return out;
  return widen(name, cp936);
}

std::string narrow_name(const wchar_t* name) {
  int length = WideCharToMultiByte(cp936, 0, name, -1, nullptr, 0, "?", nullptr);
  if (length <= 0) return "";
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(cp936, 0, name, -1, narrow.data(), length, "?", nullptr);
  narrow.pop_back();  // the terminator
  return narrow;
}

unsigned current_directory(char* out, unsigned size) {
  wchar_t here[MAX_PATH + 1];
  DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, here);
  if (length == 0 || length > MAX_PATH) return 0;
  std::string name = narrow_name(here);
  if (name.size() + 1 > size) return 0;
  std::memcpy(out, name.c_str(), name.size() + 1);
  return static_cast<unsigned>(name.size());
}

// Arguments come in the ANSI code page.
std::string name_from_os(const char* name) { return narrow_name(widen(name, CP_ACP).c_str()); }

std::FILE* open_file(const char* name, const char* mode) {
  stop_here_if_asked();
  if (is_folder(name)) {
    errno = EACCES;
    return nullptr;
  }
  std::FILE* f = _wfopen(wide_name(name).c_str(), widen(mode, cp936).c_str());
  // Only a file on a disk: no device such as CON or NUL, no pipe.
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the C library gives the handle as an integer.
  if (f != nullptr && GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)))) != FILE_TYPE_DISK) {
    std::fclose(f);
    errno = EACCES;
    return nullptr;
  }
  return f;
}

bool system_file_stamp(const char* name, FileStamp& out) {
  // One call, without opening the file: a stamp is taken at every key or
  // line read, and opening and closing a handle costs a round trip to the
  // system each. No file id comes with it: the creation time is kept beside
  // the last write's, so a file copied in with its old write time still
  // gives another stamp.
  WIN32_FILE_ATTRIBUTE_DATA info;
  if (!GetFileAttributesExW(wide_name(name).c_str(), GetFileExInfoStandard, &info)) return false;
  out.device = 0;
  out.inode = 0;
  out.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  out.modified_ns = file_time(info.ftLastWriteTime).time_since_epoch().count();
  out.changed_ns = file_time(info.ftCreationTime).time_since_epoch().count();
  return true;
}

bool replace_file(const char* name, const std::string& content) {
  std::string target = name;
  std::wstring wide = wide_name(name);
  DWORD attributes = GetFileAttributesW(wide.c_str());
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
  std::wstring wide_temp = wide_name(temp.c_str());
  if (ok && MoveFileExW(wide_temp.c_str(), wide.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DeleteFileW(wide_temp.c_str());
  return false;
}

bool append_to_file(const char* name, const std::string& text) {
  if (is_folder(name)) return false;
  HANDLE file = CreateFileW(wide_name(name).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = GetFileType(file) == FILE_TYPE_DISK && write_whole(file, text);
  return CloseHandle(file) && ok;
}

bool create_new_file(const char* name) {
  HANDLE file = CreateFileW(wide_name(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  return file != INVALID_HANDLE_VALUE && CloseHandle(file);
}

void set_write_sync(bool on) { sync_writes = on; }

std::string make_scratch_folder() {
  wchar_t base[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, base);
  if (length == 0 || length > MAX_PATH) return "";
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::wstring wide = base + widen((scratch_prefix + std::to_string(GetCurrentProcessId()) + "-" +
                                      std::to_string(GetTickCount() + attempt))
                                         .c_str(),
                                     cp936);
    std::string name = narrow_name(wide.c_str());
    if (CreateDirectoryW(wide.c_str(), nullptr)) {
      if (!scratch_stopped) scratch_stopped = CreateEventA(nullptr, TRUE, FALSE, nullptr);
      scratch_worker = GetCurrentThreadId();
      if (scratch.set(name, wide)) return name;
      RemoveDirectoryW(wide.c_str());
      return "";
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) return "";
  }
  return "";
}

void remove_scratch_folder_now() {
  // Called from another thread (a control handler), the worker first stops
  // making files, so none is made after the last pass below.
  if (scratch.live() && GetCurrentThreadId() != scratch_worker && scratch_stopped) {
    scratch_stop = true;
    WaitForSingleObject(scratch_stopped, stop_wait_ms);
  }
  if (!scratch.take()) return;
  // Should the worker not have stopped in time: a few passes, until the
  // folder goes.
  std::wstring folder = std::wstring(scratch.system_name()) + L"\\";
  for (int pass = 0; pass < 20; ++pass) {
    delete_files_in(folder);
    if (RemoveDirectoryW(scratch.system_name())) return;
    Sleep(10);
  }
}

bool delete_file(const char* name) {
  stop_here_if_asked();
  return DeleteFileW(wide_name(name).c_str()) != 0;
}

bool remove_folder(const char* name) {
  stop_here_if_asked();
  if (!RemoveDirectoryW(wide_name(name).c_str())) return false;
  if (scratch.is(name)) scratch.clear();
  return true;
}
