#pragma once
// What the portable console (console.cpp) needs from the device under it:
// bytes in, CP936 bytes out, key mode or line mode, and the device put back
// as it was. One device per operating system, and a string device for tests
// inside one process.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

class ConsoleDevice {
public:
  virtual ~ConsoleDevice() = default;

  // Next input byte; -1 at the end of input.
  virtual int read_byte() = 0;

  // Writes CP936 bytes, converted here for whatever shows them.
  virtual void write(const char* bytes, std::size_t count) = 0;

  // Key mode (no echo, no line editing, Enter as 13) or line mode.
  virtual void set_raw(bool raw) = 0;

  // Puts the device back as it was found; called on every way out.
  virtual void restore() = 0;

  // One key in key mode: the first code is returned, the codes that follow
  // it (the scan code of a special key, the second byte of a character) go
  // to `more`; -1 at the end of input. One byte unless the device decodes.
  virtual int read_key(std::deque<int>& more) {
    (void)more;
    return read_byte();
  }

  // The next byte of a typed line, as a line read sees it (line ends as
  // "\n"); -1 at the end of input.
  virtual int read_line_byte() { return read_byte(); }

  // Typed text in CP936.
  virtual std::string typed_text(const std::string& typed) { return typed; }
};

// The operating system's console: the terminal or the pipes we were given.
// Made once by console_start(); it also catches the signals that end us.
std::unique_ptr<ConsoleDevice> open_system_console();

// Whether the user's language is Chinese, for the texts the system itself
// would show (the pause prompt): the user's interface language on Windows,
// LC_ALL, LC_MESSAGES or LANG (the first one set) elsewhere.
bool user_language_is_chinese();

// Puts `device` under the console in place of the one it had.
void console_use_device(std::unique_ptr<ConsoleDevice> device);

// The device under the console, null before the first use.
ConsoleDevice* console_device();

// The sequence that set the current colours, "" when none is set; devices
// need it to put their colours back after the process was stopped.
const char* console_colours();

// What clears the screen: an escape sequence, or line ends where the
// terminal takes none (TERM=dumb). For a device's way out on a signal.
const char* console_clear_sequence();

// Clears the screen and prints again what was printed since the last clear:
// for a device whose screen was lost (the process was stopped and continued).
void console_redraw();
