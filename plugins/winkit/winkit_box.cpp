// The kit's message box: a dialog of its own, as the system's box does not
// widen for its caption (under Wine a 362-pixel caption was cut to 132).
#include "plugins/winkit/winkit.h"
#include "plugins/winkit/winkit_ids.h"

#include <algorithm>
#include <vector>

namespace winkit {

namespace {

struct Box {
  const std::wstring* text;
  const std::wstring* caption;
  UINT type;
  std::vector<int> buttons;
};

std::vector<int> buttons_of(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    default: return {IDOK};
  }
}

const wchar_t* button_text(int id) {
  const bool english = current_language() == kEnglish;
  switch (id) {
    case IDCANCEL: return english ? L"Cancel" : L"取消";
    case IDYES: return english ? L"&Yes" : L"是(&Y)";
    case IDNO: return english ? L"&No" : L"否(&N)";
    default: return english ? L"OK" : L"确定";
  }
}

const wchar_t* icon_of(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONWARNING: return IDI_WARNING;
    case MB_ICONERROR: return IDI_ERROR;
    case MB_ICONINFORMATION: return IDI_INFORMATION;
    default: return nullptr;
  }
}

// The width of `text` in the title bar's font.
int caption_width(const std::wstring& text) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) == FALSE) return 0;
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

// The size `text` takes in the box's font, broken into lines no wider than
// `max_width`.
SIZE text_size(HWND box, const std::wstring& text, int max_width) {
  HDC dc = GetDC(box);
  HGDIOBJ old = SelectObject(dc, font_of(box));
  RECT r{0, 0, max_width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
  ReleaseDC(box, dc);
  return {r.right, r.bottom};
}

void place(HWND box, int id, int x, int y, int width, int height) {
  SetWindowPos(GetDlgItem(box, id), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Margins and buttons as a system box has them, in dialog units of the
// box's font; the box as wide as the widest of its text, its buttons and
// the caption with the close box and a window icon beside it.
void lay_out(HWND box, const Box& b) {
  RECT base{0, 0, 4, 8};
  MapDialogRect(box, &base);
  auto px = [&](int x) { return MulDiv(x, base.right, 4); };
  auto py = [&](int y) { return MulDiv(y, base.bottom, 8); };
  const int margin = px(7);
  const int icon_size = GetSystemMetrics(SM_CXICON);
  const wchar_t* icon = icon_of(b.type);
  const SIZE text = text_size(box, *b.text, px(300));
  const int text_x = icon != nullptr ? margin + icon_size + margin : margin;
  const int top_height = std::max(static_cast<int>(text.cy), icon != nullptr ? icon_size : 0);
  const int bw = px(50);
  const int bh = py(14);
  const int gap = px(4);
  const int n = static_cast<int>(b.buttons.size());
  const int buttons_width = n * bw + (n - 1) * gap;

  const LONG style = GetWindowLongW(box, GWL_STYLE);
  const LONG ex_style = GetWindowLongW(box, GWL_EXSTYLE);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(style), FALSE, static_cast<DWORD>(ex_style));
  const int frame_width = frame.right - frame.left;
  const int caption_client = caption_width(*b.caption) + GetSystemMetrics(SM_CXSIZE) +
                             GetSystemMetrics(SM_CXSMICON) + margin - frame_width;
  const int width =
      std::max({text_x + static_cast<int>(text.cx) + margin, buttons_width + 2 * margin, caption_client});
  const int height = margin + top_height + margin + bh + margin;

  if (icon != nullptr) {
    SendDlgItemMessageW(box, IDC_WINKIT_BOX_ICON, STM_SETICON,
                        reinterpret_cast<WPARAM>(LoadIconW(nullptr, icon)), 0);
    place(box, IDC_WINKIT_BOX_ICON, margin, margin, icon_size, icon_size);
  } else {
    ShowWindow(GetDlgItem(box, IDC_WINKIT_BOX_ICON), SW_HIDE);
  }
  place(box, IDC_WINKIT_BOX_TEXT, text_x, margin + (top_height - static_cast<int>(text.cy)) / 2,
        static_cast<int>(text.cx), static_cast<int>(text.cy));
  int x = (width - buttons_width) / 2;
  for (int id : b.buttons) {
    place(box, id, x, margin + top_height + margin, bw, bh);
    x += bw + gap;
  }

  // Centred over the owner, or on the screen.
  const int window_width = width + frame_width;
  const int window_height = height + frame.bottom - frame.top;
  RECT over{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (HWND owner = GetWindow(box, GW_OWNER)) GetWindowRect(owner, &over);
  SetWindowPos(box, nullptr, (over.left + over.right - window_width) / 2,
               (over.top + over.bottom - window_height) / 2, window_width, window_height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK box_proc(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCDESTROY) {
    detach(box);
    return FALSE;
  }
  if (message == WM_INITDIALOG) {
    auto* b = reinterpret_cast<Box*>(lparam);  // NOLINT(performance-no-int-to-ptr): the dialog's parameter
    attach(box, b);
    SetWindowTextW(box, b->caption->c_str());
    SetDlgItemTextW(box, IDC_WINKIT_BOX_TEXT, b->text->c_str());
    for (int id : {IDOK, IDCANCEL, IDYES, IDNO}) {
      if (std::find(b->buttons.begin(), b->buttons.end(), id) == b->buttons.end()) {
        DestroyWindow(GetDlgItem(box, id));
      } else {
        SetDlgItemTextW(box, id, button_text(id));
      }
    }
    lay_out(box, *b);
    const std::size_t second = (b->type & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : 0;
    const int default_id = b->buttons[std::min(second, b->buttons.size() - 1)];
    SendMessageW(box, DM_SETDEFID, static_cast<WPARAM>(default_id), 0);
    SetFocus(GetDlgItem(box, default_id));
    return FALSE;  // the focus is set
  }
  if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
    const Box* b = attached<Box>(box);
    if (b == nullptr) return FALSE;
    int id = LOWORD(wparam);
    const bool offered = std::find(b->buttons.begin(), b->buttons.end(), id) != b->buttons.end();
    // Esc and the close box: Cancel where there is one, OK on a box of OK alone.
    if (id == IDCANCEL && !offered && b->buttons == std::vector<int>{IDOK}) id = IDOK;
    if (offered || id == IDOK) EndDialog(box, id);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

int message_box(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
  Box box{&text, &caption, type, buttons_of(type)};
  // The template is the kit's, in Chinese alone, which any language falls
  // back to; its texts are set here.
  INT_PTR pressed = run_modal(IDD_WINKIT_BOX, box_proc, owner, reinterpret_cast<LPARAM>(&box));
  if (pressed == -1) return MessageBoxW(owner, text.c_str(), caption.c_str(), type);
  return pressed > 0 ? static_cast<int>(pressed) : IDCANCEL;
}

}  // namespace winkit
