// The files' calls that Linux gives beyond POSIX.

#include "platform/posix_system.h"

#include <dirent.h>
#include <sys/random.h>
#include <unistd.h>

#include <cstring>

bool random_bytes(unsigned char* out, std::size_t count) {
  return getrandom(out, count, 0) == static_cast<ssize_t>(count);
}

// getdents64, not readdir: opendir allocates, so readdir has no place in a
// signal handler.
void remove_folder_entries(int folder) {
  // Passes until one finds nothing to remove: entries removed while the
  // folder is read may hide others from that reading.
  for (bool removed = true; removed && ::lseek(folder, 0, SEEK_SET) == 0;) {
    removed = false;
    alignas(dirent64) char entries[4096];
    for (ssize_t n; (n = getdents64(folder, entries, sizeof entries)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
        at += entry->d_reclen;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        removed = ::unlinkat(folder, entry->d_name, 0) == 0 || removed;
      }
    }
  }
}
