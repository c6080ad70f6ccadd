#include "plugins/pendro/win32/table_window_win32.h"

#include "plugins/pendro/pendro_ids.h"
#include "plugins/pendro/table_lines.h"
#include "plugins/winkit/winkit.h"

#include <string>

namespace {

constexpr wchar_t kClassName[] = L"Form1";  // the name the design gives the window

// 12-point "Microsoft Sans Serif", normal weight, character set 0: the
// TrueType face of "MS Sans Serif", whose bitmap face has no Chinese.
HFONT label_font(HWND window) {
  HDC dc = GetDC(window);
  const int height = -MulDiv(12, GetDeviceCaps(dc, LOGPIXELSY), 72);
  ReleaseDC(window, dc);
  return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Microsoft Sans Serif");
}

}  // namespace

TableWindow::~TableWindow() {
  if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
  if (m_hLabelFont != nullptr) DeleteObject(m_hLabelFont);
}

HWND TableWindow::Create() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = WindowProc;
  form.hInstance = instance;
  form.hIcon = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): a system colour as a class brush
  form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form.lpszClassName = kClassName;
  RegisterClassExW(&form);  // fails harmlessly when a second window registers it again

  // The client area is the table's 481 × 170 pixels; the frame comes on top.
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  RECT frame{0, 0, kFormWidth, kFormHeight};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  const std::wstring caption = winkit::load_string(IDS_CAPTION);
  HWND window =
      CreateWindowExW(0, kClassName, caption.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                      frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, this);
  if (window != nullptr) ShowWindow(window, SW_SHOWNORMAL);
  return window;
}

LRESULT CALLBACK TableWindow::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the message's CREATESTRUCTW
    auto* form = static_cast<TableWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    form->m_hWnd = hwnd;
    winkit::attach(hwnd, form);
  }
  auto* form = winkit::attached<TableWindow>(hwnd);
  if (form == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    winkit::detach(hwnd);
    form->m_hWnd = nullptr;
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }
  return form->OnMessage(message, wparam, lparam);
}

LRESULT TableWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: OnCreate(); return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_PRINTCLIENT:
      DrawTable(reinterpret_cast<HDC>(wparam));  // NOLINT(performance-no-int-to-ptr): the message's DC
      return 0;
    case WM_ERASEBKGND: return 1;  // the paint clears the client area itself
    case WM_SYSCOMMAND:
      if ((wparam & 0xFFF0) != IDM_ABOUTBOX) break;
      OnAbout();
      return 0;
    default: break;
  }
  return DefWindowProcW(m_hWnd, message, wparam, lparam);
}

void TableWindow::OnCreate() {
  winkit::add_about_item(m_hWnd, winkit::load_string(IDS_ABOUTBOX));
  winkit::set_icons(m_hWnd, IDR_MAINFRAME);
  const std::wstring credit = winkit::load_string(IDS_CREDIT);
  // A child above the window's drawing surface: table text that reaches the
  // label stays hidden behind it (the window clips its children).
  HWND label = CreateWindowExW(0, L"STATIC", credit.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0,
                               kLabelTop, kFormWidth, kLabelHeight, m_hWnd,
                               // NOLINTNEXTLINE(performance-no-int-to-ptr): a child's id in place of a menu
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_LABEL1)),
                               GetModuleHandleW(nullptr), nullptr);
  m_hLabelFont = label_font(m_hWnd);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(m_hLabelFont), FALSE);
}

void TableWindow::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(m_hWnd, &paint);
  DrawTable(dc);
  EndPaint(m_hWnd, &paint);
}

void TableWindow::DrawTable(HDC dc) const {
  RECT client;
  GetClientRect(m_hWnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  // The window's default font and colours.
  HGDIOBJ old_font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  int top = 0;
  for (const std::string& line : table_lines()) {
    const std::wstring text(line.begin(), line.end());  // digits, blanks, '*' and '='
    TextOutW(dc, 0, top, text.c_str(), static_cast<int>(text.size()));
    top += metrics.tmHeight + metrics.tmExternalLeading;
  }
  SelectObject(dc, old_font);
}

void TableWindow::OnAbout() { winkit::show_about(IDD_ABOUTBOX, m_hWnd); }
