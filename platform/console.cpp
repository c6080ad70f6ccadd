// The console's portable part: output buffering and printf, line and word
// reading, the colour mapping, pause and the way out. Only the device under
// it (console_device.h) touches the operating system.

#include "platform/console.h"

#include "platform/console_device.h"
#include "platform/files.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace {

// What the screen was sent since the last clear is kept for a redraw, up to
// this many bytes (then from a line end on, the screen's last part).
constexpr std::size_t screen_kept = std::size_t{256} * 1024;

// Output is held until this much has gathered (or a flush asks for it), so
// a screen goes out in few writes.
constexpr std::size_t output_flush_size = 65536;

const char ansi_clear[] = "\x1b[H\x1b[2J";
// TERM=dumb: no escape sequences, so a clear moves the old screen up instead.
const char dumb_clear[] = "\n\n\n";

struct Console {
  std::unique_ptr<ConsoleDevice> device;
  bool started = false;
  bool left = false;           // the terminal was put back on the way out
  bool colours_wanted = true;  // NO_COLOR unset or empty, TERM not dumb
  const char* clear = ansi_clear;
  bool colours_set = false;
  char colours[32] = "";  // the sequence that set them
  std::string out;        // CP936 bytes not yet written
  std::string screen;     // CP936 bytes since the last clear
  std::deque<int> keys;   // codes that follow the first of a key
  unsigned long long inputs = 0;
};

Console con;

// NO_COLOR (https://no-color.org) and TERM=dumb, read when a device is taken.
void read_environment() {
  const char* no_color = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  bool dumb = term && std::strcmp(term, "dumb") == 0;
  con.colours_wanted = !dumb && !(no_color && no_color[0] != '\0');
  con.clear = dumb ? dumb_clear : ansi_clear;
}

void keep_for_redraw(const char* bytes, std::size_t count) {
  con.screen.append(bytes, count);
  if (con.screen.size() <= screen_kept) return;
  std::size_t cut = con.screen.find('\n', con.screen.size() - screen_kept);
  con.screen.erase(0, cut == std::string::npos ? con.screen.size() : cut);
}

ConsoleDevice& device() {
  if (!con.device) console_start();
  return *con.device;
}

void flush_output() {
  if (con.out.empty()) return;
  device().write(con.out.data(), con.out.size());
  con.out.clear();
}

// The way out: colours reset first, then the clear, so the screen is left
// in the terminal's own colours (a clear fills it with the current ones).
void restore_console() {
  if (con.left) return;
  con.left = true;
  if (con.colours_set) {
    con.out += "\x1b[0m";
    con.colours_set = false;
  }
  con.out += con.clear;
  flush_output();
  if (con.device) con.device->restore();
}

bool is_space(int b) { return b == ' ' || (b >= '\t' && b <= '\r'); }

}  // namespace

const char* console_colours() { return con.colours_set ? con.colours : ""; }

const char* console_clear_sequence() { return con.clear; }

void console_redraw() {
  flush_output();
  device().write(con.clear, std::strlen(con.clear));
  device().write(con.screen.data(), con.screen.size());
}

void console_use_device(std::unique_ptr<ConsoleDevice> device) {
  con.device = std::move(device);
  con.keys.clear();
  ++con.inputs;  // new input: files may have changed since the last
  read_environment();
}

ConsoleDevice* console_device() { return con.device.get(); }

void console_start() {
  if (con.started) return;
  con.started = true;
  if (!con.device) {
    con.device = open_system_console();
    read_environment();
  }
  std::atexit(restore_console);
}

void con_write(const char* bytes, std::size_t count) {
  con.out.append(bytes, count);
  keep_for_redraw(bytes, count);
  if (con.out.size() >= output_flush_size) flush_output();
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
  // Key mode before the screen shows, so a key typed at once is never
  // echoed.
  device().set_raw(true);
  flush_output();
  if (!con.keys.empty()) {
    int key = con.keys.front();
    con.keys.pop_front();
    return key;
  }
  int key = device().read_key(con.keys);
  if (key < 0) exit_program(0);
  ++con.inputs;
  return key;
}

unsigned long long con_input_count() { return con.inputs; }

std::string con_read_line(std::size_t longest) {
  ConsoleDevice& in = device();
  in.set_raw(false);
  flush_output();
  std::string line;
  auto keep = [&](char c) {
    if (line.size() < longest) line.push_back(c);
  };
  int b = in.read_line_byte();
  if (b < 0) exit_program(0);
  bool cr = false;  // a '\r' held back: part of the line end when '\n' follows
  while (b >= 0 && b != '\n') {
    if (cr) keep('\r');
    cr = b == '\r';
    if (!cr) keep(static_cast<char>(b));
    b = in.read_line_byte();
  }
  ++con.inputs;
  return in.typed_text(line);
}

std::string con_read_word(std::size_t longest) {
  ConsoleDevice& in = device();
  in.set_raw(false);
  flush_output();
  int b = in.read_line_byte();
  while (is_space(b)) b = in.read_line_byte();
  if (b < 0) exit_program(0);
  std::string word;
  while (b >= 0 && !is_space(b)) {
    if (word.size() < longest) word.push_back(static_cast<char>(b));
    b = in.read_line_byte();
  }
  while (b >= 0 && b != '\n') b = in.read_line_byte();
  ++con.inputs;
  return in.typed_text(word);
}

void con_clear_screen() {
  con.out += con.clear;
  con.screen.clear();
}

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
  if (!con.colours_wanted) return true;  // the user asked for none
  int bg_code = (bg < 8 ? 40 : 100) + ansi[bg % 8];
  int fg_code = (fg < 8 ? 30 : 90) + ansi[fg % 8];
  std::snprintf(con.colours, sizeof con.colours, "\x1b[%d;%dm", bg_code, fg_code);
  con.out += con.colours;
  con.colours_set = true;
  return true;
}

void con_pause() {
  // The system's own prompt in the user's language: CP936 for
  // "请按任意键继续. . . ".
  con_print(user_language_is_chinese() ? "\xC7\xEB\xB0\xB4\xC8\xCE\xD2\xE2\xBC\xFC\xBC\xCC\xD0\xF8. . . "
                                       : "Press any key to continue . . . ");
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
  restore_console();
  remove_scratch_folder_now();
  std::exit(code);
}
