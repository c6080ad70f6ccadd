#include "plugins/chemora/win32/chemora_dlg_win32.h"

#include "plugins/chemora/chemora_ids.h"
#include "plugins/chemora/chemora_layout.h"
#include "plugins/chemora/element_table.h"
#include "plugins/winkit/winkit.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

std::wstring widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
  return text;
}

// The atomic number that a click on button `id` shows; 0 for any other id
// (the nine disabled buttons included).
int element_of_button(int id) {
  static const std::vector<ElementButton> buttons = element_buttons();
  for (const ElementButton& button : buttons)
    if (button.id == id) return button.enabled ? button.number : 0;
  return 0;
}

}  // namespace

CChemoraDlg::CChemoraDlg()
    : m_hIcon(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME),
                                            IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED))) {}

CChemoraDlg::~CChemoraDlg() {
  if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
}

HWND CChemoraDlg::Create() {
  return winkit::create_dialog(IDD_CHEMORA_DIALOG, DialogProc, nullptr, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CChemoraDlg::DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* dialog =
        reinterpret_cast<CChemoraDlg*>(lparam);  // NOLINT(performance-no-int-to-ptr): our parameter
    dialog->m_hWnd = hwnd;
    winkit::attach(hwnd, dialog);
  }
  auto* dialog = winkit::attached<CChemoraDlg>(hwnd);
  if (dialog == nullptr) return FALSE;
  if (message == WM_NCDESTROY) {
    winkit::detach(hwnd);
    dialog->m_hWnd = nullptr;
    return FALSE;
  }
  return dialog->OnMessage(message, wparam, lparam);
}

INT_PTR CChemoraDlg::OnMessage(UINT message, WPARAM wparam, LPARAM /*lparam*/) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog();
    case WM_SYSCOMMAND:
      if ((wparam & 0xFFF0) != IDM_ABOUTBOX) return FALSE;
      OnAbout();
      return TRUE;
    case WM_PAINT:
      if (!IsIconic(m_hWnd)) return FALSE;
      OnPaint();
      return TRUE;
    case WM_QUERYDRAGICON:
      SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, reinterpret_cast<LONG_PTR>(m_hIcon));
      return TRUE;
    case WM_COMMAND:
      // OK (Enter on a field) and Cancel (Esc, the close box) end the dialog.
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        DestroyWindow(m_hWnd);
        return TRUE;
      }
      return HIWORD(wparam) == BN_CLICKED && OnElementClicked(LOWORD(wparam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

BOOL CChemoraDlg::OnInitDialog() {
  winkit::add_about_item(m_hWnd, winkit::load_string(IDS_ABOUTBOX));
  winkit::set_icons(m_hWnd, IDR_MAINFRAME);
  return TRUE;  // the focus on the first element button; no element shown
}

bool CChemoraDlg::OnElementClicked(int id) {
  const int number = element_of_button(id);
  if (number == 0) return false;
  ShowElement(number);
  return true;
}

void CChemoraDlg::ShowElement(int number) {
  // The remark after arsenic's boiling point is shown in the language of
  // the texts; the table keeps it as written.
  const std::wstring sublimes = widen("(升华)");
  const ElementRecord& element = element_by_number(number);
  for (const DetailField& field : kDetailFields) {
    std::wstring text = widen(element.*field.text);
    const std::size_t at = text.find(sublimes);
    if (at != std::wstring::npos) text.replace(at, sublimes.size(), winkit::load_string(IDS_SUBLIMES));
    SetDlgItemTextW(m_hWnd, field.id, text.c_str());
  }
}

void CChemoraDlg::OnAbout() { winkit::show_about(IDD_ABOUTBOX, m_hWnd); }

void CChemoraDlg::OnPaint() {
  // Minimised: the icon centred in the client area.
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(m_hWnd, &paint);
  SendMessageW(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  RECT client;
  GetClientRect(m_hWnd, &client);
  const int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
  DrawIcon(dc, x, y, m_hIcon);
  EndPaint(m_hWnd, &paint);
}
