// The console device on a POSIX terminal or pipe: the terminal's modes,
// the signals that stop or end us, and the escape sequences of special
// keys. Output arrives in CP936 and is converted for the terminal here.

#include "platform/console_device.h"

#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/posix_system.h"

#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// How long the next byte of a key may take at a terminal: the rest of an
// escape sequence or of a UTF-8 character comes at once, a key typed after
// a lone Escape later than this.
constexpr int key_bytes_wait_ms = 40;

void write_all(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nowhere to write: drop, as a closed console would
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

bool utf8_terminal() {
  static const bool utf8 =
      strcasecmp(terminal_codeset(), "UTF-8") == 0 || strcasecmp(terminal_codeset(), "UTF8") == 0;
  return utf8;
}

class Terminal;
Terminal* terminal = nullptr;  // the one device, for the signal handlers

class Terminal : public ConsoleDevice {
public:
  Terminal() {
    terminal_codeset();
    tty_in = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    applied = saved;
  }
  ~Terminal() override { terminal = nullptr; }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  int read_byte() override { return read_byte_within(-1); }
  void write(const char* bytes, std::size_t count) override;
  void set_raw(bool raw) override;
  void restore() override;
  int read_key(std::deque<int>& more) override;
  int read_line_byte() override;
  std::string typed_text(const std::string& typed) override { return from_terminal().convert_all(typed); }

  // Read by the signal handlers.
  bool tty_in = false;
  termios saved{};
  termios applied{};  // the mode we last put the terminal in

private:
  int read_byte_within(int timeout_ms);
  void take_typed_ahead();
  void unread_byte() { --in_pos_; }
  void echo_typed_ahead(int b);
  int read_escape(std::deque<int>& more);
  int character_key(int lead, std::deque<int>& more);

  bool raw_ = false;
  std::string in_;  // bytes read but not yet used
  std::size_t in_pos_ = 0;
  std::size_t ahead_end_ = 0;  // in_[in_pos_, ahead_end_) arrived in key mode
};

void Terminal::write(const char* bytes, std::size_t count) {
  std::string converted;
  to_terminal().convert(std::string_view(bytes, count), converted);
  write_all(converted.data(), converted.size());
}

// Appends what the terminal already holds, without waiting.
void Terminal::take_typed_ahead() {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  char chunk[4096];
  while (poll(&fd, 1, 0) > 0) {
    ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) return;
    in_.append(chunk, static_cast<std::size_t>(n));
  }
}

void Terminal::set_raw(bool raw) {
  if (!tty_in || raw_ == raw) return;
  termios mode = saved;
  if (raw) {
    mode.c_lflag &= ~(ICANON | ECHO);
    mode.c_iflag &= ~(ICRNL | INLCR | IGNCR);  // Enter arrives as 13
    mode.c_iflag &= ~IXON;                     // Ctrl+S and Ctrl+Q are keys, never a halt of the screen
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
  } else {
    mode.c_lflag |= ICANON | ECHO;
    mode.c_iflag |= ICRNL;
    // Whatever was typed behind the last key arrived in key mode: take it
    // in now, before line mode would hold it back waiting for a line feed.
    in_.erase(0, in_pos_);
    in_pos_ = 0;
    take_typed_ahead();
    ahead_end_ = in_.size();
  }
  applied = mode;
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  raw_ = raw;
}

void Terminal::restore() {
  if (tty_in) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    raw_ = false;
  }
}

// Whether standard input is the terminal whose mode we set.
bool tty_in() { return terminal && terminal->tty_in; }

// Whether the terminal is ours to change: a program in the background that
// set its mode or wrote to it would be stopped for it, and would take the
// terminal from the shell that has it.
bool terminal_is_ours() {
  if (!tty_in()) return true;
  pid_t foreground = tcgetpgrp(STDIN_FILENO);
  return foreground < 0 || foreground == getpgrp();
}

// The terminal as it was before us, from a signal handler: only
// async-signal-safe calls.
void leave_terminal_now() {
  static const char reset[] = "\x1b[0m";
  if (!terminal_is_ours()) return;
  if (console_colours()[0] != '\0') (void)!::write(STDOUT_FILENO, reset, sizeof reset - 1);
  if (tty_in()) tcsetattr(STDIN_FILENO, TCSANOW, &terminal->saved);
}

// Ends the process by `sig` with its default action, so that whoever waits
// for us learns which signal it was (a shell shows 128 + n). Ctrl+\\ is a
// way out like Ctrl+C: it leaves no core file in the user's folder.
[[noreturn]] void end_by_signal(int sig) {
  if (sig == SIGQUIT) forbid_core_file();
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(sig, &fallback, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  raise(sig);  // held back by the handler's mask until the unblock
  // cppcheck-suppress unreachableCode ; raise returns here, the signal being blocked
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  _exit(128 + sig);  // not reached
}

// Ended by a signal (Ctrl+C, a hang-up, a kill): as key q ends, colours
// reset and then the screen cleared, so no half-typed number, no
// half-printed line and no echoed "^C" is left for the shell's prompt, and
// the screen has the terminal's own colours. Every other signal is held
// back while this runs, so a second one can neither cut the way out short
// nor run it twice.
extern "C" void on_signal(int sig) {
  leave_terminal_now();
  const char* clear = console_clear_sequence();
  if (terminal_is_ours()) (void)!::write(STDOUT_FILENO, clear, std::strlen(clear));
  remove_scratch_folder_now();  // as every way out does
  end_by_signal(sig);
}

// With `restart`, a read or write goes on after the handler; without it a
// read waiting for a key returns, so a continued program can redraw.
void catch_signal(int sig, void (*handler)(int), bool restart = true) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = restart ? SA_RESTART : 0;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

// Every signal whose default action ends the process, but SIGPIPE and
// SIGXFSZ: those are ignored, so a write to a closed pipe or past the file
// size limit fails as a write and is handled as one.
bool ends_by_default(int sig) {
  switch (sig) {
    case SIGHUP:
    case SIGINT:
    case SIGQUIT:
    case SIGILL:
    case SIGTRAP:
    case SIGABRT:
    case SIGBUS:
    case SIGFPE:
    case SIGUSR1:
    case SIGSEGV:
    case SIGUSR2:
    case SIGALRM:
    case SIGTERM:
    case SIGXCPU:
    case SIGVTALRM:
    case SIGPROF:
    case SIGSYS: return true;
    default: return (sig >= SIGRTMIN && sig <= SIGRTMAX) || system_signal_ends_by_default(sig);
  }
}

// The ending signals go through on_signal, all others held back while it
// runs. A signal that a runtime handles already (the sanitizers' report of
// a fault) is left to it; an ignored one is caught as before.
void catch_ending_signals() {
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigfillset(&action.sa_mask);
  for (int sig = 1; sig < NSIG; ++sig) {
    struct sigaction before {};
    if (!ends_by_default(sig) || sigaction(sig, nullptr, &before) != 0) continue;
    bool handled =
        (before.sa_flags & SA_SIGINFO) || (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN);
    if (!handled) sigaction(sig, &action, nullptr);
  }
}

// Our key or line mode and colours again, whatever the terminal was left in
// meanwhile.
void enter_terminal_now() {
  if (!terminal_is_ours()) return;  // continued in the background: at fg again
  if (tty_in()) tcsetattr(STDIN_FILENO, TCSANOW, &terminal->applied);
  const char* colours = console_colours();
  if (colours[0] != '\0') (void)!::write(STDOUT_FILENO, colours, std::strlen(colours));
}

// Set by the continue handler, so a stop that was continued does not set
// the terminal a second time.
volatile sig_atomic_t continued = 0;
// Set by the continue handler too: the screen may have been written over
// meanwhile (the shell's lines), so the next wait for input redraws it.
volatile sig_atomic_t redraw_wanted = 0;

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
  catch_signal(SIGTSTP, on_stop, false);
  if (!continued) enter_terminal_now();
  errno = saved_errno;
}

// Continued after a stop of any kind.
extern "C" void on_continue(int) {
  int saved_errno = errno;
  continued = 1;
  redraw_wanted = 1;
  enter_terminal_now();
  errno = saved_errno;
}

// After a stop, when the screen is a terminal we have: what it showed, again.
void redraw_if_continued() {
  if (!redraw_wanted) return;
  redraw_wanted = 0;
  static const bool tty_out = isatty(STDOUT_FILENO) != 0;
  if (tty_out && terminal_is_ours()) console_redraw();
}

// Waits until input is there, redrawing the screen first if we were
// continued; false when a continue interrupted the wait. The stop and
// continue signals are held back between the look at the flag and the
// wait, so a continue that comes in between is never missed.
bool wait_for_input_or_continue() {
  sigset_t held, others;
  sigemptyset(&held);
  sigaddset(&held, SIGCONT);
  sigaddset(&held, SIGTSTP);
  sigprocmask(SIG_BLOCK, &held, &others);
  redraw_if_continued();
  fd_set input;
  FD_ZERO(&input);
  FD_SET(STDIN_FILENO, &input);
  int ready = pselect(STDIN_FILENO + 1, &input, nullptr, nullptr, nullptr, &others);
  int wait_errno = errno;
  sigprocmask(SIG_SETMASK, &others, nullptr);
  return ready >= 0 || wait_errno != EINTR;
}

// Next input byte, or -1 at end of input or when `timeout_ms` (>= 0) passes.
int Terminal::read_byte_within(int timeout_ms) {
  if (in_pos_ < in_.size()) return static_cast<unsigned char>(in_[in_pos_++]);
  in_.clear();
  in_pos_ = 0;
  ahead_end_ = 0;
  if (timeout_ms >= 0) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, timeout_ms) <= 0) return -1;
  }
  char chunk[4096];
  ssize_t n;
  for (;;) {
    if (!wait_for_input_or_continue()) continue;
    n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n >= 0 || errno != EINTR) break;
  }
  if (n <= 0) return -1;
  in_.assign(chunk, static_cast<std::size_t>(n));
  return static_cast<unsigned char>(in_[in_pos_++]);
}

// Echoes a byte as the terminal echoes what is typed at a line prompt: a
// control character as "^" and its letter where the terminal shows them so
// (an Escape as "^["), so a pasted escape sequence is seen, not obeyed.
void Terminal::echo_typed_ahead(int b) {
  bool control = (b < 0x20 && b != '\t' && b != '\n') || b == 0x7f;
  if (control && (saved.c_lflag & ECHOCTL)) {
    const char shown[2] = {'^', static_cast<char>(b ^ 0x40)};
    return write_all(shown, 2);
  }
  char c = static_cast<char>(b);
  write_all(&c, 1);
}

// The next byte of a typed line. Bytes typed ahead in key mode got neither
// the terminal's echo nor its Enter-to-line-feed translation: both are done
// here, so the line looks and ends as if typed at its prompt.
int Terminal::read_line_byte() {
  bool ahead = in_pos_ < ahead_end_;
  int b = read_byte();
  if (b < 0 || !tty_in) return b;
  if (b == '\r') b = '\n';
  if (ahead) echo_typed_ahead(b);
  return b;
}

// Windows key codes of a CSI or SS3 sequence: lead code and scan code.
struct KeyCode {
  int lead, scan;
};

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
    case 1:
    case 7: return {0xE0, 0x47};
    case 4:
    case 8: return {0xE0, 0x4F};
    case 2: return {0xE0, 0x52};
    case 3: return {0xE0, 0x53};
    case 5: return {0xE0, 0x49};
    case 6: return {0xE0, 0x51};
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return {0, 0x3B + number - 11};
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return {0, 0x40 + number - 17};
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
int Terminal::read_escape(std::deque<int>& more) {
  int intro = read_byte_within(key_bytes_wait_ms);
  if (intro < 0) return 27;
  if (intro != '[' && intro != 'O') {
    int scan = alt_scan_code(intro);
    if (scan >= 0) {
      more.push_back(scan);
      return 0;
    }
    unread_byte();
    return 27;
  }
  int number = 0;
  if (intro == '[') {
    // The Linux text console sends F1 to F5 as ESC [ [ A to ESC [ [ E.
    int next = read_byte_within(key_bytes_wait_ms);
    if (next == '[') {
      int letter = read_byte_within(key_bytes_wait_ms);
      if (letter < 'A' || letter > 'E') return -1;
      more.push_back(0x3B + letter - 'A');
      return 0;
    }
    if (next >= 0) unread_byte();
  }
  bool modifiers = false;  // after ";": dropped, the key number came first
  int final = -1;
  for (int b; (b = read_byte_within(key_bytes_wait_ms)) >= 0;) {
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
  more.push_back(code.scan);
  return code.lead;
}

// A character typed as a key: at a UTF-8 terminal its bytes are read whole
// and it arrives as its CP936 bytes, the first now and the second at the
// next key read, as on Windows; none of it is left for a line read next.
int Terminal::character_key(int lead, std::deque<int>& more) {
  std::string typed(1, static_cast<char>(lead));
  int trail = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  for (int i = 0; i < trail; ++i) {
    int b = read_byte_within(key_bytes_wait_ms);
    if (b < 0) break;
    if ((b & 0xC0) != 0x80) {
      unread_byte();
      break;
    }
    typed.push_back(static_cast<char>(b));
  }
  std::string key = from_terminal().convert_all(typed);
  // No CP936 character has a "?" byte: one means a character CP936 has not,
  // one "?" key for it as on Windows, not one for each of its bytes.
  if (key.empty() || key.find('?') != std::string::npos) return '?';
  for (std::size_t i = 1; i < key.size(); ++i) more.push_back(static_cast<unsigned char>(key[i]));
  return static_cast<unsigned char>(key[0]);
}

int Terminal::read_key(std::deque<int>& more) {
  for (;;) {
    int b = read_byte();
    if (b < 0 || !tty_in) return b;
    if (b >= 0xC0 && utf8_terminal()) return character_key(b, more);
    if (b != 0x1B) return b;
    int key = read_escape(more);
    if (key >= 0) return key;
  }
}

}  // namespace

bool user_language_is_chinese() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && value[0] != '\0') return std::strncmp(value, "zh", 2) == 0;
  }
  return false;
}

std::unique_ptr<ConsoleDevice> open_system_console() {
  auto device = std::make_unique<Terminal>();
  terminal = device.get();
  catch_ending_signals();
  catch_signal(SIGTSTP, on_stop, false);
  catch_signal(SIGCONT, on_continue, false);
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  return device;
}
