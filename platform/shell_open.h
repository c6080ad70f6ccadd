#pragma once
// The shell's "open" verb: hands a document or address to the desktop's
// opener, or starts a plug-in's program.

#include <string_view>

// The results, as the Windows shell gives them: above 32 when the target
// was opened, else an error code.
inline constexpr int shell_opened = 42;
inline constexpr int shell_file_not_found = 2;
inline constexpr int shell_path_not_found = 3;
inline constexpr int shell_access_denied = 5;
inline constexpr int shell_out_of_memory = 8;
inline constexpr int shell_bad_format = 11;
inline constexpr int shell_no_association = 31;

// Whether `target` is an address, not a file name: a scheme of two or more
// letters, digits, "+", "-" and "." that starts with a letter, then ":".
// One letter and ":" is a drive ("c:notes.txt" is a file).
bool is_address(std::string_view target);

// Opens `target` (a CP936 name or an address) as a document or address: it
// is handed to the desktop's opener as one argument, with its standard
// streams on the null device, never started as a program, whatever file of
// that name lies in the folder. A name that no Windows file can bear
// (empty, or with one of ? * < > | ") that is no address opens nothing.
// Returns shell_opened or one of the error codes above.
int shell_open(const char* target);

// The same, but returns as soon as the opener has started, without waiting
// to learn whether it found a program for the target, so keys typed ahead
// never wait on an opener; for callers that ignore the result.
int shell_start(const char* target);

// Starts the file of a plug-in slot: an executable file is started directly
// with no arguments, in our current directory, detached, its standard
// streams on the null device; anything else, and a file marked executable
// that is no program, goes as shell_start() takes it. Returns without
// waiting for an opener, as shell_start() does.
int shell_start_program(const char* target);
