// Console on a POSIX terminal or pipe. Output is collected in CP936 and
// converted when flushed; keys and lines share one input buffer so that a
// key read and a line read never lose bytes to each other.

#include "platform/console.h"

#include "platform/encoding.h"

#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace {

struct Console {
  bool started = false;
  bool tty_in = false;
  bool raw = false;
  bool colours_set = false;
  char colours[32] = "";    // the sequence that set them
  termios saved{};
  termios applied{};        // the mode we last put the terminal in
  std::string out;          // CP936 bytes not yet written
  std::string in;           // bytes read but not yet used
  std::size_t in_pos = 0;
  std::size_t ahead_end = 0;  // in[in_pos, ahead_end) arrived in key mode
  std::deque<int> keys;     // second codes of special keys
  bool strings = false;     // in-process test mode
  std::string captured;
};

Console con;

void write_all(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nowhere to write: drop, as a closed console would
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void flush_output() {
  if (con.out.empty()) return;
  if (con.strings) {
    con.captured += con.out;
  } else {
    std::string converted;
    to_terminal().convert(con.out, converted);
    write_all(converted.data(), converted.size());
  }
  con.out.clear();
}

// Appends what the terminal already holds, without waiting.
void take_typed_ahead() {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  char chunk[4096];
  while (poll(&fd, 1, 0) > 0) {
    ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) return;
    con.in.append(chunk, static_cast<std::size_t>(n));
  }
}

void set_raw(bool raw) {
  if (!con.tty_in || con.raw == raw) return;
  termios mode = con.saved;
  if (raw) {
    mode.c_lflag &= ~(ICANON | ECHO);
    mode.c_iflag &= ~(ICRNL | INLCR | IGNCR);  // Enter arrives as 13
    mode.c_iflag &= ~IXON;  // Ctrl+S and Ctrl+Q are keys, never a halt of the screen
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
  } else {
    mode.c_lflag |= ICANON | ECHO;
    mode.c_iflag |= ICRNL;
    // Whatever was typed behind the last key arrived in key mode: take it
    // in now, before line mode would hold it back waiting for a line feed.
    con.in.erase(0, con.in_pos);
    con.in_pos = 0;
    take_typed_ahead();
    con.ahead_end = con.in.size();
  }
  con.applied = mode;
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  con.raw = raw;
}

void restore_terminal() {
  if (con.colours_set) {
    con.out += "\x1b[0m";
    con.colours_set = false;
  }
  flush_output();
  if (con.tty_in) {
    tcsetattr(STDIN_FILENO, TCSANOW, &con.saved);
    con.raw = false;
  }
}

// Whether the terminal is ours to change: a program in the background that
// set its mode or wrote to it would be stopped for it, and would take the
// terminal from the shell that has it.
bool terminal_is_ours() {
  if (!con.tty_in) return true;
  pid_t foreground = tcgetpgrp(STDIN_FILENO);
  return foreground < 0 || foreground == getpgrp();
}

// The terminal as it was before us, from a signal handler: only
// async-signal-safe calls.
void leave_terminal_now() {
  static const char reset[] = "\x1b[0m";
  if (!terminal_is_ours()) return;
  if (con.colours_set) (void)!::write(STDOUT_FILENO, reset, sizeof reset - 1);
  if (con.tty_in) tcsetattr(STDIN_FILENO, TCSANOW, &con.saved);
}

// Ended by a signal (Ctrl+C, a hang-up, a kill): as key q ends, with the
// screen cleared, so no half-typed number, no half-printed line and no
// echoed "^C" is left for the shell's prompt.
extern "C" void on_signal(int) {
  static const char clear[] = "\x1b[H\x1b[2J";
  if (terminal_is_ours()) (void)!::write(STDOUT_FILENO, clear, sizeof clear - 1);
  leave_terminal_now();
  _exit(0);
}

void catch_signal(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;  // a read or write goes on after a stop
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

// Our key or line mode and colours again, whatever the terminal was left in
// meanwhile.
void enter_terminal_now() {
  if (!terminal_is_ours()) return;  // continued in the background: at fg again
  if (con.tty_in) tcsetattr(STDIN_FILENO, TCSANOW, &con.applied);
  if (con.colours_set) (void)!::write(STDOUT_FILENO, con.colours, std::strlen(con.colours));
}

// Set by the continue handler, so a stop that was continued does not set
// the terminal a second time.
volatile sig_atomic_t continued = 0;

// Ctrl+Z: the shell gets its terminal back as it was, and we stop. (In an
// orphaned process group the stop is dropped, and we simply go on.)
extern "C" void on_stop(int) {
  int saved_errno = errno;
  continued = 0;
  leave_terminal_now();
  catch_signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  continued = 0;
  raise(SIGTSTP);  // stopped here until continued
  // cppcheck-suppress unreachableCode ; raise() returns once we are continued
  catch_signal(SIGTSTP, on_stop);
  if (!continued) enter_terminal_now();
  errno = saved_errno;
}

// Continued after a stop of any kind.
extern "C" void on_continue(int) {
  int saved_errno = errno;
  continued = 1;
  enter_terminal_now();
  errno = saved_errno;
}

// Next input byte, or -1 at end of input or when `timeout_ms` (>= 0) passes.
int next_byte(int timeout_ms = -1) {
  if (con.in_pos < con.in.size()) return static_cast<unsigned char>(con.in[con.in_pos++]);
  if (con.strings) return -1;
  con.in.clear();
  con.in_pos = 0;
  con.ahead_end = 0;
  if (timeout_ms >= 0) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, timeout_ms) <= 0) return -1;
  }
  char chunk[4096];
  ssize_t n;
  do n = ::read(STDIN_FILENO, chunk, sizeof chunk);
  while (n < 0 && errno == EINTR);
  if (n <= 0) return -1;
  con.in.assign(chunk, static_cast<std::size_t>(n));
  return static_cast<unsigned char>(con.in[con.in_pos++]);
}

void unread_byte() { --con.in_pos; }

// Echoes a byte as the terminal echoes what is typed at a line prompt: a
// control character as "^" and its letter where the terminal shows them so
// (an Escape as "^["), so a pasted escape sequence is seen, not obeyed.
void echo_typed_ahead(int b) {
  bool control = (b < 0x20 && b != '\t' && b != '\n') || b == 0x7f;
  if (control && (con.saved.c_lflag & ECHOCTL)) {
    const char shown[2] = {'^', static_cast<char>(b ^ 0x40)};
    return write_all(shown, 2);
  }
  char c = static_cast<char>(b);
  write_all(&c, 1);
}

// The next byte of a typed line. Bytes typed ahead in key mode got neither
// the terminal's echo nor its Enter-to-line-feed translation: both are done
// here, so the line looks and ends as if typed at its prompt.
int next_line_byte() {
  bool ahead = con.in_pos < con.ahead_end;
  int b = next_byte();
  if (b < 0 || !con.tty_in) return b;
  if (b == '\r') b = '\n';
  if (ahead) echo_typed_ahead(b);
  return b;
}

int next_byte_or_exit() {
  int b = next_byte();
  if (b < 0) exit_program(0);
  return b;
}

// Windows key codes of a CSI or SS3 sequence: lead code and scan code.
struct KeyCode { int lead, scan; };

KeyCode map_final(int final) {
  switch (final) {
    case 'A': return {0xE0, 0x48};
    case 'B': return {0xE0, 0x50};
    case 'C': return {0xE0, 0x4D};
    case 'D': return {0xE0, 0x4B};
    case 'H': return {0xE0, 0x47};
    case 'F': return {0xE0, 0x4F};
    case 'P': return {0, 0x3B};
    case 'Q': return {0, 0x3C};
    case 'R': return {0, 0x3D};
    case 'S': return {0, 0x3E};
    default: return {-1, -1};
  }
}

KeyCode map_tilde(int number) {
  switch (number) {
    case 1: case 7: return {0xE0, 0x47};
    case 4: case 8: return {0xE0, 0x4F};
    case 2: return {0xE0, 0x52};
    case 3: return {0xE0, 0x53};
    case 5: return {0xE0, 0x49};
    case 6: return {0xE0, 0x51};
    case 11: case 12: case 13: case 14: case 15: return {0, 0x3B + number - 11};
    case 17: case 18: case 19: case 20: case 21: return {0, 0x40 + number - 17};
    case 23: return {0xE0, 0x85};
    case 24: return {0xE0, 0x86};
    default: return {-1, -1};
  }
}

// A terminal sends Alt with a letter or digit as ESC and the character; on
// Windows that key is 0 and the key's scan code, never the letter itself.
int alt_scan_code(int c) {
  static const char rows[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
  if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  if (c >= 'a' && c <= 'z') {
    for (int i = 0; i < static_cast<int>(sizeof rows - 1); ++i)
      if (rows[i] == c) return 0x10 + i;
  }
  if (c >= '1' && c <= '9') return 0x78 + (c - '1');
  if (c == '0') return 0x81;
  return -1;
}

// After ESC at a terminal: a lone Escape, or a sequence mapped to two codes.
// Unknown sequences are swallowed whole.
int read_escape() {
  const int wait_ms = 40;
  int intro = next_byte(wait_ms);
  if (intro < 0) return 27;
  if (intro != '[' && intro != 'O') {
    int scan = alt_scan_code(intro);
    if (scan >= 0) {
      con.keys.push_back(scan);
      return 0;
    }
    unread_byte();
    return 27;
  }
  int number = 0;
  if (intro == '[') {
    // The Linux text console sends F1 to F5 as ESC [ [ A to ESC [ [ E.
    int next = next_byte(wait_ms);
    if (next == '[') {
      int letter = next_byte(wait_ms);
      if (letter < 'A' || letter > 'E') return -1;
      con.keys.push_back(0x3B + letter - 'A');
      return 0;
    }
    if (next >= 0) unread_byte();
  }
  bool modifiers = false;  // after ";": dropped, the key number came first
  int final = -1;
  for (int b; (b = next_byte(wait_ms)) >= 0;) {
    if (b >= '0' && b <= '9') {
      if (!modifiers) number = number * 10 + (b - '0');
      if (number > 1000) number = 1000;
    } else if (b == ';') {
      modifiers = true;
    } else {
      final = b;
      break;
    }
  }
  KeyCode code = final == '~' ? map_tilde(number) : map_final(final);
  if (code.lead < 0) return -1;
  con.keys.push_back(code.scan);
  return code.lead;
}

bool is_space(int b) { return b == ' ' || (b >= '\t' && b <= '\r'); }

bool utf8_terminal() {
  static const bool utf8 = strcasecmp(terminal_codeset(), "UTF-8") == 0 ||
                           strcasecmp(terminal_codeset(), "UTF8") == 0;
  return utf8;
}

// A character typed as a key: at a UTF-8 terminal its bytes are read whole
// and it arrives as its CP936 bytes, the first now and the second at the
// next key read, as on Windows; none of it is left for a line read next.
int character_key(int lead) {
  std::string typed(1, static_cast<char>(lead));
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  for (int i = 0; i < more; ++i) {
    int b = next_byte(40);
    if (b < 0) break;
    if ((b & 0xC0) != 0x80) {
      unread_byte();
      break;
    }
    typed.push_back(static_cast<char>(b));
  }
  std::string key = from_terminal().convert_all(typed);
  if (key.empty()) return '?';
  for (std::size_t i = 1; i < key.size(); ++i) con.keys.push_back(static_cast<unsigned char>(key[i]));
  return static_cast<unsigned char>(key[0]);
}

}  // namespace

bool console_start() {
  if (con.started) return true;
  terminal_codeset();
  con.tty_in = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &con.saved) == 0;
  con.applied = con.saved;
  for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) catch_signal(sig, on_signal);
  catch_signal(SIGTSTP, on_stop);
  catch_signal(SIGCONT, on_continue);
  signal(SIGPIPE, SIG_IGN);
  std::atexit(restore_terminal);
  con.started = true;
  return true;
}

void con_write(const char* bytes, std::size_t count) {
  con.out.append(bytes, count);
  if (con.out.size() >= 65536) flush_output();
}

void con_flush() { flush_output(); }

void con_print(const char* text) { con_write(text, std::strlen(text)); }

void con_putchar(int c) {
  char b = static_cast<char>(c);
  con_write(&b, 1);
}

// NOLINTNEXTLINE(cert-dcl50-cpp): printf's own interface, format checked by the compiler.
int con_printf(const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) return n;
  if (static_cast<std::size_t>(n) < sizeof small) {
    con_write(small, static_cast<std::size_t>(n));
    return n;
  }
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(big.data(), big.size(), format, args);
  va_end(args);
  con_write(big.data(), static_cast<std::size_t>(n));
  return n;
}

int con_getch() {
  // The terminal is in key mode before the screen shows, so a key typed at
  // once is never echoed.
  set_raw(true);
  flush_output();
  if (!con.keys.empty()) {
    int key = con.keys.front();
    con.keys.pop_front();
    return key;
  }
  for (;;) {
    int b = next_byte_or_exit();
    if (!con.tty_in) return b;
    if (b >= 0xC0 && utf8_terminal()) return character_key(b);
    if (b != 0x1B) return b;
    int key = read_escape();
    if (key >= 0) return key;
  }
}

std::string con_read_line(std::size_t longest) {
  set_raw(false);
  flush_output();
  std::string line;
  auto keep = [&](char c) {
    if (line.size() < longest) line.push_back(c);
  };
  int b = next_line_byte();
  if (b < 0) exit_program(0);
  bool cr = false;  // a '\r' held back: part of the line end when '\n' follows
  while (b >= 0 && b != '\n') {
    if (cr) keep('\r');
    cr = b == '\r';
    if (!cr) keep(static_cast<char>(b));
    b = next_line_byte();
  }
  return con.strings ? line : from_terminal().convert_all(line);
}

std::string con_read_word() {
  set_raw(false);
  flush_output();
  int b = next_line_byte();
  while (is_space(b)) b = next_line_byte();
  if (b < 0) exit_program(0);
  std::string word;
  while (b >= 0 && !is_space(b)) {
    word.push_back(static_cast<char>(b));
    b = next_line_byte();
  }
  while (b >= 0 && b != '\n') b = next_line_byte();
  return con.strings ? word : from_terminal().convert_all(word);
}

void con_clear_screen() { con_print("\x1b[H\x1b[2J"); }

bool con_set_colours(char background, char foreground) {
  // Windows console colours 0-F in the order black, blue, green, aqua, red,
  // purple, yellow, white; ANSI numbers them black, red, green, yellow,
  // blue, magenta, cyan, white.
  static const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  int bg = digit(background), fg = digit(foreground);
  if (bg < 0 || fg < 0 || bg == fg) return false;
  int bg_code = (bg < 8 ? 40 : 100) + ansi[bg % 8];
  int fg_code = (fg < 8 ? 30 : 90) + ansi[fg % 8];
  std::snprintf(con.colours, sizeof con.colours, "\x1b[%d;%dm", bg_code, fg_code);
  con_print(con.colours);
  con.colours_set = true;
  return true;
}

void con_pause() {
  con_print("Press any key to continue . . . ");
  con_getch();
  // One key, whole: the second code of a special key is not left over
  // for the next screen.
  con.keys.clear();
  con_print("\n");
}

bool con_alert() {
  con_putchar('\a');
  flush_output();
  return true;
}

void exit_program(int code) {
  restore_terminal();
  std::exit(code);
}

void console_use_strings(const std::string& input) {
  con.strings = true;
  con.tty_in = false;
  con.in = input;
  con.in_pos = 0;
  con.keys.clear();
}

std::string console_take_output() {
  flush_output();
  std::string taken;
  taken.swap(con.captured);
  return taken;
}
