#include "dialog_driver.h"

#include "plugins/winkit/winkit.h"

#include <chrono>
#include <string>

namespace dialog_driver {

namespace {

ModalWatcher* watcher = nullptr;

void handle_messages(HWND dialog) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (IsWindow(dialog) && winkit::pre_translate(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::wstring class_of(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

int caption_width(const std::wstring& text) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return size.cx;
}

BOOL CALLBACK record_child(HWND child, LPARAM lparam) {
  auto* seen = reinterpret_cast<Seen*>(lparam);  // NOLINT(performance-no-int-to-ptr): ours, passed on
  // By its own style: the box itself is not shown yet when it is activated.
  const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
  if ((style & WS_VISIBLE) == 0) return TRUE;
  const std::wstring kind = class_of(child);
  if (kind == L"Static") {
    if ((style & SS_TYPEMASK) == SS_ICON) {
      seen->icon = true;
    } else {
      seen->texts.push_back(text_of(child));
    }
  } else if (kind == L"Button" && (style & BS_TYPEMASK) <= BS_DEFPUSHBUTTON) {
    seen->buttons.push_back(text_of(child));
  }
  return TRUE;
}

Seen record(HWND box) {
  Seen seen;
  seen.caption = text_of(box);
  EnumChildWindows(box, record_child, reinterpret_cast<LPARAM>(&seen));
  const LRESULT default_id = SendMessageW(box, DM_GETDEFID, 0, 0);
  if (HIWORD(default_id) == DC_HASDEFID) seen.default_button = text_of(box, LOWORD(default_id));
  RECT r;
  GetWindowRect(box, &r);
  seen.window_width = r.right - r.left;
  seen.caption_width = caption_width(seen.caption);
  seen.owner = GetWindow(box, GW_OWNER);
  return seen;
}

}  // namespace

bool use_own_desktop() {
  const std::wstring name = L"kelvra-test-" + std::to_wstring(GetCurrentProcessId());
  HDESK desktop = CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  return desktop != nullptr && SetThreadDesktop(desktop) != FALSE;
}

bool pump_until(HWND dialog, const std::function<bool()>& done, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    handle_messages(dialog);
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

void pump_for(HWND dialog, int ms) {
  pump_until(
      dialog, [] { return false; }, ms);
}

std::wstring text_of(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::wstring text_of(HWND dialog, int id) { return text_of(GetDlgItem(dialog, id)); }

namespace {

// The key events of pressing `vk` once, with Shift and Alt held as asked.
void add_press(std::vector<INPUT>& inputs, WORD vk, bool shift, bool alt) {
  auto add = [&](WORD code, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  if (shift) add(VK_SHIFT, false);
  if (alt) add(VK_MENU, false);
  add(vk, false);
  add(vk, true);
  if (alt) add(VK_MENU, true);
  if (shift) add(VK_SHIFT, true);
}

void send(HWND dialog, std::vector<INPUT>& inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  handle_messages(dialog);
}

}  // namespace

void press(HWND dialog, WORD vk, bool shift, bool alt) {
  std::vector<INPUT> inputs;
  add_press(inputs, vk, shift, alt);
  send(dialog, inputs);
}

void press_keys(HWND dialog, const std::vector<std::pair<WORD, bool>>& keys) {
  std::vector<INPUT> inputs;
  for (const auto& [key, shift] : keys) add_press(inputs, key, shift, false);
  send(dialog, inputs);
}

void type_into(HWND dialog, int id, const char* text) {
  HWND field = GetDlgItem(dialog, id);
  SetFocus(field);
  SetWindowTextW(field, L"");
  for (const char* c = text; *c != '\0'; ++c) {
    const char upper = *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 'a' + 'A') : *c;
    press(dialog, static_cast<WORD>(upper));
  }
}

void click(HWND dialog, int id) {
  SendDlgItemMessageW(dialog, id, BM_CLICK, 0, 0);
  handle_messages(dialog);
}

RECT control_pixels(HWND dialog, int id) {
  RECT r;
  GetWindowRect(GetDlgItem(dialog, id), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

RECT dialog_pixels(HWND dialog, int x, int y, int width, int height) {
  // Each number on its own, as the dialog manager maps a template's.
  RECT r{x, y, width, height};
  MapDialogRect(dialog, &r);
  return {r.left, r.top, r.left + r.right, r.top + r.bottom};
}

ModalWatcher::ModalWatcher(HWND main, std::function<int(const Seen&)> answer)
    : main_(main),
      answer_(std::move(answer)),
      hook_(SetWindowsHookExW(WH_CBT, hook_proc, nullptr, GetCurrentThreadId())) {
  watcher = this;
}

ModalWatcher::~ModalWatcher() {
  UnhookWindowsHookEx(hook_);
  watcher = nullptr;
}

LRESULT CALLBACK ModalWatcher::hook_proc(int code, WPARAM wparam, LPARAM lparam) {
  auto* box = reinterpret_cast<HWND>(wparam);  // NOLINT(performance-no-int-to-ptr): the hook's window
  if (code == HCBT_ACTIVATE && watcher != nullptr && box != watcher->main_ && class_of(box) == L"#32770") {
    watcher->seen.push_back(record(box));
    // Answered once the box runs its own loop.
    if (const int id = watcher->answer_(watcher->seen.back()))
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace dialog_driver
