#pragma once
// The little the plug-in dialogs need on Windows beside the dialog manager
// itself: resources in the language the console saved, dialogs made from
// those templates, the window menu with its About item and the keys that
// open it, the message loop, and a message box as wide as its caption.

#include "plugins/saved_language.h"

#include <windows.h>

#include <string>

namespace winkit {

// Language ids as the console program saves them, and the saved one.
using plugin_language::kChinese;
using plugin_language::kEnglish;
using plugin_language::saved_language;

// The command of the About item in the window menu.
inline constexpr UINT kAboutCommand = 0x0010;

// Takes resources in `language` from now on: English for kEnglish, Chinese
// (PRC), the language the dialogs were drawn in, for any other id.
void use_language(int language);

// The language last set: kEnglish or kChinese.
int current_language();

// use_language with the language saved in "kvlg.kvi" in the working folder:
// what every plug-in does at its start.
void use_saved_language();

// String `id` of the program's resources in the current language (Chinese
// where it has no such string); "" when there is none.
std::wstring load_string(UINT id);

// Dialog `id` of the program's resources in the current language, made
// modeless with `proc` and `param` over `owner`; null when it cannot be made.
HWND create_dialog(UINT id, DLGPROC proc, HWND owner = nullptr, LPARAM param = 0);

// Dialog `id` run modally over `owner`; the value EndDialog gave, or -1.
INT_PTR run_modal(UINT id, DLGPROC proc, HWND owner, LPARAM param = 0);

// About box `id` over `owner`, until its OK button, Esc or its close box ends it.
void show_about(UINT id, HWND owner);

// Appends a separator and the item `text` with kAboutCommand to the window
// menu of `dialog`, as the dialogs' start-up does; nothing for an empty text.
void add_about_item(HWND dialog, const std::wstring& text);

// Sets the big and the small window icon of `dialog` to icon `id` of the
// program's resources, at the sizes the system asks for.
void set_icons(HWND dialog, UINT id);

// Opens the window menu of `dialog` at its top left corner, as Alt+Space
// does, once the messages queued before are handled.
void open_window_menu(HWND dialog);

// One message of `dialog`'s message loop: F1 sends it kAboutCommand as a
// window-menu command, the Menu key and Shift+F10 open the window menu
// wherever the focus is (an edit field would open its own), and the dialog
// manager takes the rest of its keys. True when the message was used and
// must not be dispatched.
bool pre_translate(HWND dialog, MSG* msg);

// Runs the message loop of the modeless `dialog` until it is destroyed.
void run_dialog(HWND dialog);

// Shows a modal message box over `owner` and returns the button pressed
// (IDOK, IDCANCEL, IDYES, IDNO), as MessageBoxW takes `type` (MB_OK,
// MB_OKCANCEL, MB_YESNO; MB_ICONQUESTION, MB_ICONWARNING; MB_DEFBUTTON2),
// with button texts in the current language and the box at least as wide
// as its caption needs in the title bar's font.
int message_box(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);

// The start-up of a dialog program: common controls, the saved language.
void start_program();

// The font `window` draws its text in (WM_GETFONT), null for the system's.
HFONT font_of(HWND window);

// Keeps `object` with `window`, for the window's dialog procedure to find
// with attached(); detach() at WM_NCDESTROY lets it go.
void attach(HWND window, void* object);
void* attached_object(HWND window);
void detach(HWND window);

template <class T>
T* attached(HWND window) {
  return static_cast<T*>(attached_object(window));
}

}  // namespace winkit
