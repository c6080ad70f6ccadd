#pragma once
// The console: output of CP936 text, keys with Windows key codes, typed
// lines and words, and the screen commands. Output is converted to the
// terminal's encoding at the edge; typed text is converted back to CP936.

#include <cstddef>
#include <cstdint>
#include <string>

// The compiler checks con_printf's arguments against its format where it
// can; mingw's C++ library formats as C99 does, not as msvcrt.
#if defined(__MINGW32__)
#define CON_PRINTF_FORMAT __attribute__((format(gnu_printf, 1, 2)))
#elif defined(__GNUC__)
#define CON_PRINTF_FORMAT __attribute__((format(printf, 1, 2)))
#else
#define CON_PRINTF_FORMAT
#endif

// Sets up the console: terminal mode, signals, restore on every way out.
void console_start();

// Prints bytes in CP936 exactly as they are.
void con_write(const char* bytes, std::size_t count);
void con_print(const char* text);
void con_putchar(int c);
int con_printf(const char* format, ...) CON_PRINTF_FORMAT;

// Shows what was printed so far now, before a long computation; output is
// otherwise shown when input is read or the buffer fills.
void con_flush();

// One key, no echo, no Enter. Special keys arrive as two codes, 0 or 0xE0
// then the scan code; Enter is 13 and a lone Escape 27 at a terminal.
int con_getch();

// How many keys, lines and words were read so far: what is read from a file
// can have changed only when this has grown, as the user changes files
// while the program waits for input.
unsigned long long con_input_count();

// One typed line without its line end, echoed by the terminal as typed.
// Bytes past the first `longest` are read and dropped, so a line of any
// length takes no more memory than that.
std::string con_read_line(std::size_t longest = SIZE_MAX);

// One word as scanf("%s") reads it: leading white space (line ends too)
// skipped, then up to the next white space. The rest of that line is
// dropped, as a console key read never sees it either. Bytes of the word
// past the first `longest` are read and dropped, as for a line.
std::string con_read_word(std::size_t longest = SIZE_MAX);

// Clears the screen in the current colours, cursor at the top left.
void con_clear_screen();

// Sets the colours from two hexadecimal digits of the Windows "color"
// command (background, then text); false for a digit that is no colour.
bool con_set_colours(char background, char foreground);

// "Press any key to continue . . . ", one key, then a line feed.
void con_pause();

// The alert sound; true when it was given.
bool con_alert();

// Puts the terminal back as it was and ends the process.
[[noreturn]] void exit_program(int code);

// For tests inside one process: keys and lines come from `input` and output
// is kept, unconverted, until taken. End of the input ends the process.
void console_use_strings(const std::string& input);
std::string console_take_output();
