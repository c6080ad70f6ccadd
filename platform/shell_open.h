#pragma once
// The shell's "open" verb: hands a document or address to the desktop's
// opener, or starts a plug-in's program.

// Opens `target` (a CP936 name or an address) as a document or address: it
// is handed to xdg-open as one argument, with its streams on /dev/null,
// never started as a program, whatever file of that name lies in the
// folder. A name that no Windows file can bear (empty, or with one of
// ? * < > | ") that is no address opens nothing. Returns a code as the
// Windows shell does: above 32 when the target was opened, else an error
// code (2 not found, 5 access denied, 8 out of memory, 31 nothing opens it).
int shell_open(const char* target);

// The same, but returns as soon as xdg-open has started, without waiting to
// learn whether it found a program for the target, so keys typed ahead never
// wait on an opener; for callers that ignore the result.
int shell_start(const char* target);

// Starts the file of a plug-in slot: an executable file is started directly
// with no arguments, in our current directory, detached, its standard
// streams on /dev/null; anything else, and a file marked executable that is
// no program, goes as shell_start() takes it. Returns without waiting for
// an opener, as shell_start() does.
int shell_start_program(const char* target);
