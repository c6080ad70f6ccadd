#pragma once
// Records the folders made directly in a folder while the object lives
// (Linux's inotify), so a test sees that a scratch folder was made there
// even when it is gone again by the end.

#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

class FolderWatch {
public:
  explicit FolderWatch(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0 && inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_DELETE) < 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FolderWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  bool watching() const { return fd_ >= 0; }

  // The names of the folders made and removed since the last call, in
  // their order.
  struct Seen {
    std::vector<std::string> made, removed;
  };
  Seen take() {
    Seen seen;
    alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
    ssize_t got;
    while (fd_ >= 0 && (got = ::read(fd_, buffer, sizeof buffer)) > 0) {
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if ((event->mask & IN_ISDIR) != 0 && event->len > 0)
          ((event->mask & IN_CREATE) != 0 ? seen.made : seen.removed).emplace_back(event->name);
        at += sizeof(inotify_event) + event->len;
      }
    }
    return seen;
  }

private:
  int fd_;
};
