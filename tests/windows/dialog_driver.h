#pragma once
// Driving a plug-in's Win32 dialog in the test's own process, as a user
// would: keys by SendInput, clicks, texts read back, control rectangles in
// dialog units, and the modal boxes it opens answered from a hook.

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dialog_driver {

// Puts the test process on a desktop of its own: test processes that run
// at once would otherwise take each other's focus and keys. Called before
// any window is made.
bool use_own_desktop();

// Handles the thread's messages through the dialog's message loop step
// until `done` holds or `timeout_ms` have passed; whether `done` held.
bool pump_until(HWND dialog, const std::function<bool()>& done, int timeout_ms = 5000);

// Handles the thread's messages for `ms` milliseconds.
void pump_for(HWND dialog, int ms);

// The text of a window, or of control `id` of `dialog`.
std::wstring text_of(HWND window);
std::wstring text_of(HWND dialog, int id);

// Key `vk` pressed and let go, with Shift or Alt held, through SendInput to
// the window with the focus; then the messages handled until the queue is
// empty.
void press(HWND dialog, WORD vk, bool shift = false, bool alt = false);

// Keys pressed and let go one after another, each with Shift held when its
// flag says so, all sent by one SendInput before any is handled: a menu that
// the first key opens takes the next ones in its own loop. Then the messages
// handled until the queue is empty.
void press_keys(HWND dialog, const std::vector<std::pair<WORD, bool>>& keys);

// Types `text` (digits and letters) into control `id`: focus there, all
// selected, one key press per character.
void type_into(HWND dialog, int id, const char* text);

// Clicks button `id` as BM_CLICK does.
void click(HWND dialog, int id);

// Control `id`'s rectangle in its dialog, in pixels, and the pixels that
// the dialog-unit rectangle `x, y, width, height` maps to (each number
// mapped on its own, as the dialog manager maps a template's).
RECT control_pixels(HWND dialog, int id);
RECT dialog_pixels(HWND dialog, int x, int y, int width, int height);

// What a modal box or dialog showed before the test answered it.
struct Seen {
  std::wstring caption;
  std::vector<std::wstring> texts;    // static texts, in child order
  std::vector<std::wstring> buttons;  // button texts, in child order
  std::wstring default_button;
  bool icon = false;  // an icon shown beside the text
  int window_width = 0;
  int caption_width = 0;  // the caption in the title bar's font
  HWND owner = nullptr;
};

// While it lives, every dialog window activated on this thread other than
// `main` is recorded and answered: `answer` gives the id of the button to
// press (0 to leave it open).
class ModalWatcher {
public:
  ModalWatcher(HWND main, std::function<int(const Seen&)> answer);
  ~ModalWatcher();
  ModalWatcher(const ModalWatcher&) = delete;
  ModalWatcher& operator=(const ModalWatcher&) = delete;

  std::vector<Seen> seen;

private:
  static LRESULT CALLBACK hook_proc(int code, WPARAM wparam, LPARAM lparam);
  HWND main_;
  std::function<int(const Seen&)> answer_;
  HHOOK hook_;
};

// Answers with button `id`, whatever was shown.
inline std::function<int(const Seen&)> answer(int id) {
  return [id](const Seen&) { return id; };
}

}  // namespace dialog_driver
