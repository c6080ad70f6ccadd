#include "plugins/winkit/winkit.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace winkit {

namespace {

int language_in_use = kChinese;

LANGID resource_language() {
  return language_in_use == kEnglish ? MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)
                                     : MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
}

// The resource of `type` and `id` in the current language, else in Chinese,
// the language every resource has; SetThreadUILanguage does not choose
// resources under Wine, an explicit language does on both.
HRSRC find_resource(const wchar_t* type, const wchar_t* id) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceExW(module, type, id, resource_language());
  if (found == nullptr)
    found = FindResourceExW(module, type, id, MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
  return found;
}

const DLGTEMPLATE* find_template(UINT id) {
  HRSRC found = find_resource(RT_DIALOG, MAKEINTRESOURCEW(id));
  if (found == nullptr) return nullptr;
  HGLOBAL loaded = LoadResource(GetModuleHandleW(nullptr), found);
  return loaded == nullptr ? nullptr : static_cast<const DLGTEMPLATE*>(LockResource(loaded));
}

// The About boxes hold only texts, the icon and OK.
INT_PTR CALLBACK about_proc(HWND about, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    EndDialog(about, LOWORD(wparam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

void use_language(int language) { language_in_use = language == kEnglish ? kEnglish : kChinese; }

int current_language() { return language_in_use; }

void use_saved_language() { use_language(saved_language("kvlg.kvi")); }

std::wstring load_string(UINT id) {
  // Strings are kept sixteen to a block, each counted, the block numbered
  // from 1.
  HRSRC found = find_resource(RT_STRING, MAKEINTRESOURCEW(id / 16 + 1));
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(GetModuleHandleW(nullptr), found);
  const auto* p = loaded == nullptr ? nullptr : static_cast<const WCHAR*>(LockResource(loaded));
  if (p == nullptr) return {};
  for (UINT i = 0; i < id % 16; ++i) p += 1 + *p;
  return std::wstring(p + 1, *p);
}

HWND create_dialog(UINT id, DLGPROC proc, HWND owner, LPARAM param) {
  const DLGTEMPLATE* dialog = find_template(id);
  if (dialog == nullptr) return nullptr;
  return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialog, owner, proc, param);
}

INT_PTR run_modal(UINT id, DLGPROC proc, HWND owner, LPARAM param) {
  const DLGTEMPLATE* dialog = find_template(id);
  if (dialog == nullptr) return -1;
  return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog, owner, proc, param);
}

void show_about(UINT id, HWND owner) { run_modal(id, about_proc, owner); }

void add_about_item(HWND dialog, const std::wstring& text) {
  HMENU menu = GetSystemMenu(dialog, FALSE);
  if (menu == nullptr || text.empty()) return;
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, kAboutCommand, text.c_str());
}

void set_icons(HWND dialog, UINT id) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const struct {
    WPARAM which;
    int width;
    int height;
  } sizes[] = {{ICON_BIG, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)},
               {ICON_SMALL, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)}};
  for (const auto& size : sizes) {
    HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, size.width, size.height, LR_SHARED);
    SendMessageW(dialog, WM_SETICON, size.which, reinterpret_cast<LPARAM>(icon));
  }
}

void open_window_menu(HWND dialog) {
  // As Alt+Space opens it: at the window's top left corner, by keys.
  PostMessageW(dialog, WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
}

bool pre_translate(HWND dialog, MSG* msg) {
  const bool down = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  const bool up = msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
  const bool in_dialog = msg->hwnd == dialog || IsChild(dialog, msg->hwnd);
  if (in_dialog && (down || up)) {
    // A key up of a key used here is swallowed too: F10's would enter the
    // menu bar, the Menu key's would open an edit field's own menu.
    static bool f10_used = false;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (msg->wParam == VK_F1 && down) {
      PostMessageW(dialog, WM_SYSCOMMAND, kAboutCommand, 0);
      return true;
    }
    if (msg->wParam == VK_APPS || (msg->wParam == VK_F10 && (shift || (up && f10_used)))) {
      if (down) open_window_menu(dialog);
      if (msg->wParam == VK_F10) f10_used = down;
      return true;
    }
  }
  return IsDialogMessageW(dialog, msg) != FALSE;
}

void run_dialog(HWND dialog) {
  MSG msg;
  while (IsWindow(dialog) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (pre_translate(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

namespace {
const wchar_t* const kObjectProperty = L"winkit.object";
}

HFONT font_of(HWND window) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the message's result is the font's handle
  return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

void attach(HWND window, void* object) { SetPropW(window, kObjectProperty, object); }

void* attached_object(HWND window) { return GetPropW(window, kObjectProperty); }

void detach(HWND window) { RemovePropW(window, kObjectProperty); }

void start_program() {
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  use_saved_language();
}

}  // namespace winkit
