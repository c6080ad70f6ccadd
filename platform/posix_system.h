#pragma once
// What the POSIX files of the platform layer need that POSIX.1-2008 does
// not give. Each POSIX system defines these in files of its own
// (files_linux.cpp and console_linux.cpp on Linux), so a port adds files,
// not conditions in the POSIX ones.

#include <cstddef>

// Fills `out` with `count` bytes from the system's random source (at most
// 256 at a time); false when it gives fewer.
bool random_bytes(unsigned char* out, std::size_t count);

// Removes every entry of the open folder `folder` that unlinkat removes,
// reading it again until a pass finds nothing to remove. Safe in a signal
// handler: no allocation, no lock.
void remove_folder_entries(int folder);

// Ends our right to leave a core file, for a way out that must leave none.
// Safe in a signal handler.
void forbid_core_file();

// Whether `sig` is one of the system's own signals, beyond those POSIX
// names, whose default action ends the process.
bool system_signal_ends_by_default(int sig);
