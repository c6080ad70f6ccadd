// The console device on Windows. In a console, keys come from the console's
// own key events, turned into the two codes a Windows console program gets
// for special keys, lines from the console's own line editor, and text goes
// out through the wide-character interface, converted from CP936, so it
// shows right whatever the console's code page; the escape sequences for
// clear screen and colours are carried out by the console interface. To a
// pipe or file the bytes are those the Linux build writes (UTF-8, sequences
// included), and from one a key is one byte.

#include "platform/console_device.h"

#include "platform/encoding.h"
#include "platform/files.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <string>

namespace {

class WinConsole : public ConsoleDevice {
public:
  WinConsole();
  ~WinConsole() override;
  WinConsole(const WinConsole&) = delete;
  WinConsole& operator=(const WinConsole&) = delete;

  int read_byte() override;
  void write(const char* bytes, std::size_t count) override;
  void set_raw(bool raw) override;
  void restore() override;
  int read_key(std::deque<int>& more) override;
  std::string typed_text(const std::string& typed) override {
    return console_in_ ? typed : from_terminal().convert_all(typed);
  }

  // As key q ends: colours put back, then the screen cleared, and the
  // console's mode as it was; for Ctrl+C and the like.
  void leave_now();

private:
  bool read_console_line();
  int key_from_event(const KEY_EVENT_RECORD& event, std::deque<int>& more);
  void write_wide(const std::string& cp936);
  void write_bytes(const std::string& bytes);
  void carry_out(const std::string& sequence);
  void clear_screen();

  HANDLE in_, out_;
  bool console_in_ = false, console_out_ = false;
  DWORD saved_in_mode_ = 0;
  WORD saved_attributes_ = 0x07;
  WORD attributes_ = 0x07;
  std::string typed_;  // bytes read but not yet used: CP936 from a console
  std::size_t typed_pos_ = 0;
  std::string escape_;  // an escape sequence not yet whole
  std::unique_ptr<TextEncoding> to_wide_ = TextEncoding::open("UTF-16LE", "CP936");
  std::unique_ptr<TextEncoding> from_wide_ = TextEncoding::open("CP936", "UTF-16LE");
};

WinConsole* device = nullptr;  // for the control handler

// The C library's standard streams as bytes, as on Linux: what is printed
// before the console starts (a usage text) keeps its "\n" line ends.
const bool binary_streams = [] {
  for (int fd : {0, 1, 2}) _setmode(fd, _O_BINARY);
  return true;
}();

BOOL WINAPI on_control(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      if (device) device->leave_now();
      remove_scratch_folder_now();
      ExitProcess(0);
    default: return FALSE;
  }
}

WinConsole::WinConsole() : in_(GetStdHandle(STD_INPUT_HANDLE)), out_(GetStdHandle(STD_OUTPUT_HANDLE)) {
  DWORD mode;
  console_in_ = GetConsoleMode(in_, &saved_in_mode_) != 0;
  console_out_ = GetConsoleMode(out_, &mode) != 0;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (console_out_ && GetConsoleScreenBufferInfo(out_, &info)) saved_attributes_ = info.wAttributes;
  attributes_ = saved_attributes_;
}

WinConsole::~WinConsole() {
  if (device == this) device = nullptr;
}

bool WinConsole::read_console_line() {
  wchar_t wide[4096];
  DWORD got = 0;
  if (!ReadConsoleW(in_, wide, 4096, &got, nullptr) || got == 0) return false;
  from_wide_->convert(std::string_view(reinterpret_cast<const char*>(wide), got * 2), typed_);
  return true;
}

int WinConsole::read_byte() {
  if (typed_pos_ >= typed_.size()) {
    typed_.clear();
    typed_pos_ = 0;
    if (console_in_) {
      while (typed_.empty())
        if (!read_console_line()) return -1;
    } else {
      char chunk[4096];
      DWORD got = 0;
      if (!ReadFile(in_, chunk, sizeof chunk, &got, nullptr) || got == 0) return -1;
      typed_.assign(chunk, got);
    }
  }
  return static_cast<unsigned char>(typed_[typed_pos_++]);
}

// The codes of a key as a Windows console program reads them with _getch:
// F1-F10 and Alt with a letter or digit as 0 and the scan code, F11, F12
// and the arrow and editing keys of their own as 0xE0 and the scan code, a
// character as its CP936 bytes; -1 for a key that gives none (Shift alone).
int WinConsole::key_from_event(const KEY_EVENT_RECORD& event, std::deque<int>& more) {
  WORD key = event.wVirtualKeyCode;
  int scan = event.wVirtualScanCode & 0xFF;
  DWORD state = event.dwControlKeyState;
  bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
  bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  wchar_t c = event.uChar.UnicodeChar;
  auto two = [&more](int first, int second) {
    more.push_back(second);
    return first;
  };
  if (key >= VK_F1 && key <= VK_F10) return two(0, scan);
  if (key == VK_F11 || key == VK_F12) return two(0xE0, key == VK_F11 ? 0x85 : 0x86);
  bool editing = (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE;
  if (editing) return two((state & ENHANCED_KEY) != 0 ? 0xE0 : 0, scan);
  // Alt with a letter or digit; Ctrl+Alt (AltGr) gives a character.
  if (alt && !ctrl && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) return two(0, scan);
  if (c == 0) return -1;
  if (c == 3) on_control(CTRL_C_EVENT);        // Ctrl+C read as a key
  if (c >= 0xD800 && c <= 0xDFFF) return '?';  // outside CP936
  std::string bytes = from_wide_->convert_all(std::string_view(reinterpret_cast<const char*>(&c), 2));
  for (std::size_t i = 1; i < bytes.size(); ++i) more.push_back(static_cast<unsigned char>(bytes[i]));
  return static_cast<unsigned char>(bytes[0]);
}

int WinConsole::read_key(std::deque<int>& more) {
  if (!console_in_ || typed_pos_ < typed_.size()) return read_byte();
  for (;;) {
    INPUT_RECORD record;
    DWORD got = 0;
    if (!ReadConsoleInputW(in_, &record, 1, &got)) return -1;
    if (got == 0 || record.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
    // A character typed as Alt and its number comes as Alt is let go.
    bool alt_number = !event.bKeyDown && event.wVirtualKeyCode == VK_MENU && event.uChar.UnicodeChar != 0;
    if (!event.bKeyDown && !alt_number) continue;
    if (alt_number) {
      KEY_EVENT_RECORD typed = event;
      typed.wVirtualKeyCode = 0;
      typed.dwControlKeyState = 0;
      int first = key_from_event(typed, more);
      if (first >= 0) return first;
      continue;
    }
    int first = key_from_event(event, more);
    if (first >= 0) return first;
  }
}

void WinConsole::set_raw(bool raw) {
  // Keys as key events, without the line editor taking them first (Wine's
  // console does); line reads want the line editor and echo. Ctrl+C stays
  // the console's either way.
  if (!console_in_) return;
  DWORD line_mode = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;
  DWORD mode = raw ? saved_in_mode_ & ~line_mode : saved_in_mode_ | line_mode;
  SetConsoleMode(in_, mode | ENABLE_PROCESSED_INPUT);
}

void WinConsole::restore() {
  if (console_in_) SetConsoleMode(in_, saved_in_mode_);
}

void WinConsole::write_bytes(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD wrote = 0;
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    if (!WriteFile(out_, bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0) return;
    done += wrote;
  }
}

void WinConsole::write_wide(const std::string& cp936) {
  std::string wide;
  to_wide_->convert(cp936, wide);
  const auto* units = reinterpret_cast<const wchar_t*>(wide.data());
  std::size_t left = wide.size() / 2;
  while (left > 0) {
    DWORD wrote = 0;
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 8192));
    if (!WriteConsoleW(out_, units, chunk, &wrote, nullptr) || wrote == 0) return;
    units += wrote;
    left -= wrote;
  }
}

void WinConsole::clear_screen() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(out_, &info)) return;
  DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD done;
  FillConsoleOutputCharacterW(out_, L' ', cells, COORD{0, 0}, &done);
  FillConsoleOutputAttribute(out_, info.wAttributes, cells, COORD{0, 0}, &done);
  SetConsoleCursorPosition(out_, COORD{0, 0});
}

// The sequences the console writes: ESC [ H, ESC [ 2 J, ESC [ ... m.
void WinConsole::carry_out(const std::string& sequence) {
  char final = sequence.back();
  if (final == 'H') {
    SetConsoleCursorPosition(out_, COORD{0, 0});
  } else if (final == 'J') {
    clear_screen();
  } else if (final == 'm') {
    // ANSI numbers colours red 1, green 2, blue 4; the console red 4,
    // green 2, blue 1: the same table turns either into the other.
    static const WORD swap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const char* p = sequence.c_str() + 2;
    for (;;) {
      int code = 0;
      for (const char* digit = p; *digit >= '0' && *digit <= '9' && code < 1000; ++digit)
        code = code * 10 + (*digit - '0');
      if (code == 0)
        attributes_ = saved_attributes_;
      else if (code >= 30 && code <= 37)
        attributes_ = (attributes_ & 0xF0) | swap[code - 30];
      else if (code >= 90 && code <= 97)
        attributes_ = (attributes_ & 0xF0) | swap[code - 90] | 0x08;
      else if (code >= 40 && code <= 47)
        attributes_ = (attributes_ & 0x0F) | swap[code - 40] << 4;
      else if (code >= 100 && code <= 107)
        attributes_ = (attributes_ & 0x0F) | swap[code - 100] << 4 | 0x80;
      while (*p >= '0' && *p <= '9') ++p;
      if (*p != ';') break;
      ++p;
    }
    SetConsoleTextAttribute(out_, attributes_);
  }
}

void WinConsole::write(const char* bytes, std::size_t count) {
  if (!console_out_) {
    std::string converted;
    to_terminal().convert(std::string_view(bytes, count), converted);
    return write_bytes(converted);
  }
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    char c = bytes[i];
    if (escape_.empty() && c != '\x1b') {
      text.push_back(c);
      continue;
    }
    if (escape_.empty()) {
      write_wide(text);
      text.clear();
    }
    escape_.push_back(c);
    bool whole = escape_.size() >= 2 && (escape_[1] != '[' || (escape_.size() > 2 && c >= 0x40 && c <= 0x7E));
    if (whole) {
      if (escape_[1] == '[') carry_out(escape_);
      escape_.clear();
    }
  }
  write_wide(text);
}

void WinConsole::leave_now() {
  if (!console_out_) {
    if (console_colours()[0] != '\0') write_bytes("\x1b[0m");
    write_bytes(console_clear_sequence());
  } else {
    SetConsoleTextAttribute(out_, saved_attributes_);
    clear_screen();
  }
  restore();
}

}  // namespace

bool user_language_is_chinese() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE; }

std::unique_ptr<ConsoleDevice> open_system_console() {
  auto made = std::make_unique<WinConsole>();
  device = made.get();
  SetConsoleCtrlHandler(on_control, TRUE);
  return made;
}
