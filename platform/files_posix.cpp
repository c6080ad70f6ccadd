#include "platform/files.h"

#include "platform/encoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

std::string os_name(const char* name) { return to_terminal().convert_all(name); }

bool write_whole(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool write_in_place(const std::string& target, const std::string& content) {
  int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = write_whole(fd, content);
  return ::close(fd) == 0 && ok;
}

}  // namespace

unsigned current_directory(char* out, unsigned size) {
  char here[PATH_MAX];
  if (getcwd(here, sizeof here) == nullptr) return 0;
  std::string name = from_terminal().convert_all(here);
  if (name.size() + 1 > size) return 0;
  std::memcpy(out, name.c_str(), name.size() + 1);
  return static_cast<unsigned>(name.size());
}

std::string name_from_os(const char* name) { return from_terminal().convert_all(name); }

std::FILE* open_file(const char* name, const char* mode) {
  std::string os = os_name(name);
  // Only a regular file opens. A folder opens here, but it is no file, and
  // on Windows it does not open; a named pipe would hold up the open (for
  // reading or writing) for good, and a device such as /dev/zero the reading.
  struct stat info {};
  if (::stat(os.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    errno = EACCES;
    return nullptr;
  }
  std::FILE* f = std::fopen(os.c_str(), mode);
  if (f != nullptr && fstat(fileno(f), &info) == 0 && !S_ISREG(info.st_mode)) {
    std::fclose(f);
    errno = EACCES;
    return nullptr;
  }
  return f;
}

bool file_stamp(const char* name, FileStamp& out, bool& settled) {
  // The clock is read first: a change after it is stamped no earlier.
  std::timespec now{};
  bool has_clock = clock_gettime(CLOCK_REALTIME, &now) == 0;
  struct stat info {};
  if (::stat(os_name(name).c_str(), &info) != 0) return false;
  out.device = info.st_dev;
  out.inode = info.st_ino;
  out.size = static_cast<std::uint64_t>(info.st_size);
  out.modified_ns = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
  out.changed_ns = info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec;
  // Two seconds cover the coarsest file times in use.
  std::int64_t settled_before = (now.tv_sec - 2) * 1000000000LL + now.tv_nsec;
  settled = has_clock && out.modified_ns < settled_before && out.changed_ns < settled_before;
  return true;
}

bool replace_file(const char* name, const std::string& content) {
  std::string target = os_name(name);
  // A link is kept: the file it leads to is the one replaced.
  char resolved[PATH_MAX];
  if (::realpath(target.c_str(), resolved) != nullptr) target = resolved;
  struct stat old {};
  bool exists = ::stat(target.c_str(), &old) == 0;
  // What could not be opened for writing is not replaced either.
  if (exists && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) return false;
  std::string temp = target + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    // A folder we may not write in, holding a file we may: only a write in
    // place is left, as the file is opened for writing anywhere else.
    return exists && write_in_place(target, content);
  }
  mode_t mask = umask(0);
  umask(mask);
  mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~mask);
  bool ok = write_whole(fd, content) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok && std::rename(temp.c_str(), target.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

std::string make_scratch_folder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/kelvra-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return "";
  std::string name = from_terminal().convert_all(pattern);
  if (os_name(name.c_str()) == pattern) return name;
  ::rmdir(pattern.c_str());  // a name CP936 cannot carry would be lost on the way back
  return "";
}

bool delete_file(const char* name) { return ::unlink(os_name(name).c_str()) == 0; }

bool remove_folder(const char* name) { return ::rmdir(os_name(name).c_str()) == 0; }
