#pragma once
// Makes a folder read-only for the programs a test runs, also when the tests
// run as root (and the programs run as_plain_user()): besides the permissions, root's folder is marked
// immutable (no file can be made, renamed or removed in it, though the files in it can still be written). Put
// back as it was on destruction.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// What to run a program under so that file permissions hold it, also when
// the tests run as root (root without its power to pass them by).
inline std::vector<std::string> as_plain_user() {
  if (geteuid() != 0) return {};
  return {"/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search"};
}

class ReadOnlyFolder {
public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::permissions(folder_,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (geteuid() == 0) set_immutable(true);
  }
  ~ReadOnlyFolder() {
    if (immutable_) set_immutable(false);
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // Whether a new file really cannot be made in the folder (the file system
  // may not know the immutable mark).
  bool holds() const {
    std::string probe = (folder_ / "probe").string();
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
  }

private:
  void set_immutable(bool on) {
    int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0 && on;
    }
    ::close(fd);
  }

  std::filesystem::path folder_;
  bool immutable_ = false;
};
