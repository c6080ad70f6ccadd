#pragma once
// The shell's "open" verb: starts a program or hands a document or address
// to the desktop's opener.

// Opens `target` (a CP936 name or an address). An executable file is started
// directly with no arguments, in our current directory, detached, its
// standard streams on /dev/null; anything else, and a file marked executable
// that is no program, is handed to xdg-open as one argument, with its streams
// on /dev/null too. A name that no Windows file can bear (empty, or with one
// of ? * < > | ") that is no address opens nothing. Returns a code as the
// Windows shell does: above 32 when the target was opened, else an error
// code (2 not found, 5 access denied, 8 out of memory, 31 nothing opens it).
int shell_open(const char* target);

// The same, but returns as soon as the target or xdg-open has started,
// without waiting to learn whether xdg-open found a program for it, so keys
// typed ahead never wait on an opener; for callers that ignore the result.
int shell_start(const char* target);
