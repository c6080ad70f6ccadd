#include "platform/encoding.h"
#include "platform/files_common.h"
#include "platform/posix_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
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

// Writes may skip the sync to disk (the profile fuzz target only).
bool sync_writes = true;

// The scratch folder made last, while it is there.
ScratchRecord<char, PATH_MAX> scratch;

std::string link_text(const std::string& link) {
  std::string text(PATH_MAX, '\0');
  ssize_t n = ::readlink(link.c_str(), text.data(), text.size());
  if (n <= 0 || static_cast<std::size_t>(n) == text.size()) return "";
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// The file a write of `path` reaches, and what it is.
struct WriteTarget {
  std::string path;
  bool exists = false;
  struct stat info {};
};

// Whether every folder on the way to `path` below the working folder is
// either a folder or a link of our own to a folder of our own: a link
// planted by another, or one to another's folder, is refused as such a link
// to the file itself is. Folders above the working folder are the system's
// and the user's own choice.
bool folders_on_the_way_are_ours(const std::string& path) {
  std::size_t below = 0;
  if (path[0] == '/') {
    char here[PATH_MAX];
    if (getcwd(here, sizeof here) == nullptr) return false;
    std::string base = here;
    if (base.back() != '/') base += '/';
    if (path.compare(0, base.size(), base) != 0) return true;
    below = base.size();
  }
  for (std::size_t slash = path.find('/', below); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    if (slash == below) continue;
    std::string folder = path.substr(0, slash);
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
      continue;  // a missing one fails the write
    struct stat reached {};
    if (info.st_uid != geteuid() || ::stat(folder.c_str(), &reached) != 0 || reached.st_uid != geteuid())
      return false;
  }
  return true;
}

// Follows `path` through its symbolic links to the file a write would reach.
// A link is followed only when it is our own, and a file reached through one
// must be our own regular file, so a link planted by someone else, or one of
// ours to another's file, a folder, a device or nothing at all, is never
// written through. False for those, for anything other than a regular file,
// and for a name that cannot be looked at.
bool find_write_target(std::string path, WriteTarget& target) {
  bool through_link = false;
  for (int links = 0; links <= 40; ++links) {  // the kernel's own limit
    if (path.empty() || !folders_on_the_way_are_ours(path)) return false;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT || through_link) return false;
      target = {path, false, {}};
      return true;
    }
    if (!S_ISLNK(info.st_mode)) {
      if (!S_ISREG(info.st_mode) || (through_link && info.st_uid != geteuid())) return false;
      target = {path, true, info};
      return true;
    }
    std::string to = link_text(path);
    if (info.st_uid != geteuid() || to.empty()) return false;
    through_link = true;
    std::size_t slash = path.rfind('/');
    if (to[0] == '/' || slash == std::string::npos) {
      path = to;
    } else {
      path.erase(slash + 1);
      path += to;
    }
  }
  return false;
}

FileTime file_time(const std::timespec& time) {
  return FileTime(std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec));
}

// Makes a new file of our temporary name beside `target`, for writing only
// by us; its name goes to `temp`. -1 when none can be made.
int create_temp_beside(const std::string& target, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[temp_letters];
    if (!random_bytes(random, sizeof random)) return -1;
    temp = temp_name(target, random);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Removes what killed writes of `target` left beside it: our own regular
// files of our pattern, untouched for minutes (a younger one may belong to a
// write of another run going on now).
void remove_stale_temps(const std::string& target) {
  std::size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  FileTime now = file_clock_now();
  // cppcheck-suppress readdirCalled ; one thread, and readdir_r is deprecated
  while (const dirent* entry = ::readdir(dir)) {
    if (!is_temp_of(entry->d_name, base)) continue;
    struct stat info {};
    if (::fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
        info.st_uid == geteuid() && is_stale_temp(now, file_time(info.st_mtim)))
      ::unlinkat(dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// Writes the new file's content, owner and mode, and syncs it.
bool fill_new_file(int fd, const std::string& content, const WriteTarget& target) {
  mode_t mask = umask(0);
  umask(mask);
  mode_t mode = target.exists ? (target.info.st_mode & 07777) : (0666 & ~mask);
  // Another's file we may write (as root, or by its group) stays theirs;
  // where we may not give it back it becomes ours, as any file we make. The
  // mode is set after, as a change of owner clears the set-id bits.
  bool keep_owner = target.exists && (target.info.st_uid != geteuid() || target.info.st_gid != getegid());
  if (keep_owner && fchown(fd, target.info.st_uid, target.info.st_gid) != 0) errno = 0;
  return write_whole(fd, content) && fchmod(fd, mode) == 0 && (!sync_writes || fsync(fd) == 0);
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

bool system_file_stamp(const char* name, FileStamp& out) {
  struct stat info {};
  if (::stat(os_name(name).c_str(), &info) != 0) return false;
  out.device = info.st_dev;
  out.inode = info.st_ino;
  out.size = static_cast<std::uint64_t>(info.st_size);
  out.modified_ns = file_time(info.st_mtim).time_since_epoch().count();
  out.changed_ns = file_time(info.st_ctim).time_since_epoch().count();
  return true;
}

bool replace_file(const char* name, const std::string& content) {
  WriteTarget target;
  if (!find_write_target(os_name(name), target)) return false;
  // What could not be opened for writing is not replaced either.
  if (target.exists && ::access(target.path.c_str(), W_OK) != 0) return false;
  remove_stale_temps(target.path);
  // The new content goes into a file beside the old one, which is renamed
  // over it: a kill at any moment leaves the old or the new content whole.
  // Where no file can be made beside it, nothing is written.
  std::string temp;
  int fd = create_temp_beside(target.path, temp);
  if (fd < 0) return false;
  bool ok = fill_new_file(fd, content, target);
  ok = ::close(fd) == 0 && ok;
  if (ok && std::rename(temp.c_str(), target.path.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

bool append_to_file(const char* name, const std::string& text) {
  WriteTarget target;
  if (!find_write_target(os_name(name), target)) return false;
  // No link is followed from here on, should one be put in its place now;
  // O_NONBLOCK keeps a named pipe from holding up the open.
  int fd =
      ::open(target.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && write_whole(fd, text);
  return ::close(fd) == 0 && ok;
}

bool create_new_file(const char* name) {
  // Made new or not at all: whatever holds the name, a link above all, is
  // left as it is and nothing is made where it leads.
  std::string os = os_name(name);
  if (os.empty() || !folders_on_the_way_are_ours(os)) return false;
  int fd = ::open(os.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  return ::close(fd) == 0;
}

void set_write_sync(bool on) { sync_writes = on; }

std::string make_scratch_folder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + scratch_prefix + "XXXXXX";
  if (pattern.size() >= PATH_MAX) return "";
  // The folder and its record come as one step for a signal handler: no
  // signal can end us between them.
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  bool made = mkdtemp(pattern.data()) != nullptr;
  std::string name = made ? from_terminal().convert_all(pattern) : "";
  // A name CP936 cannot carry would be lost on the way back.
  bool kept = made && os_name(name.c_str()) == pattern && scratch.set(name, pattern);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (made && !kept) ::rmdir(pattern.c_str());
  return kept ? name : "";
}

bool delete_file(const char* name) { return ::unlink(os_name(name).c_str()) == 0; }

bool remove_folder(const char* name) {
  if (::rmdir(os_name(name).c_str()) != 0) return false;
  if (scratch.is(name)) scratch.clear();
  return true;
}

// The record is cleared only once the folder is gone: a signal that comes
// meanwhile (its handler runs this again) still finds it.
void remove_scratch_folder_now() {
  if (!scratch.live()) return;
  int fd = ::open(scratch.system_name(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    remove_folder_entries(fd);
    ::close(fd);
  }
  ::rmdir(scratch.system_name());
  scratch.clear();
}
