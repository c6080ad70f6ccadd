#include "plugins/amorel/win32/amorel_dlg_win32.h"

#include "plugins/amorel/amorel_calc.h"
#include "plugins/amorel/amorel_ids.h"
#include "plugins/winkit/winkit.h"

#include <string>

namespace {

// The text of control `id` as single bytes: the fields take digits only,
// and anything else pasted in stops the number where atoi would stop.
std::string field_text(HWND dialog, int id) {
  wchar_t text[64] = {};
  const int length = GetWindowTextLengthW(GetDlgItem(dialog, id));
  GetDlgItemTextW(dialog, id, text, 64);
  std::string bytes;
  for (const wchar_t* c = text; *c != L'\0'; ++c) bytes += *c < 0x80 ? static_cast<char>(*c) : '?';
  // A longer text than the buffer holds is too long for any field.
  if (length >= 64) bytes.append(static_cast<std::size_t>(length) - bytes.size(), '?');
  return bytes;
}

}  // namespace

CAmorelDlg::CAmorelDlg()
    : m_hIcon(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME),
                                            IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED))) {}

CAmorelDlg::~CAmorelDlg() {
  if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
}

HWND CAmorelDlg::Create() {
  return winkit::create_dialog(IDD_AMOREL_DIALOG, DialogProc, nullptr, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CAmorelDlg::DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<CAmorelDlg*>(lparam);  // NOLINT(performance-no-int-to-ptr): our parameter
    dialog->m_hWnd = hwnd;
    winkit::attach(hwnd, dialog);
  }
  auto* dialog = winkit::attached<CAmorelDlg>(hwnd);
  if (dialog == nullptr) return FALSE;
  if (message == WM_NCDESTROY) {
    winkit::detach(hwnd);
    dialog->m_hWnd = nullptr;
    return FALSE;
  }
  return dialog->OnMessage(message, wparam, lparam);
}

INT_PTR CAmorelDlg::OnMessage(UINT message, WPARAM wparam, LPARAM /*lparam*/) {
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
    case WM_CLOSE: OnClose(); return TRUE;
    case WM_TIMER: OnTimer(); return TRUE;
    case WM_COMMAND:
      if (HIWORD(wparam) != BN_CLICKED) return FALSE;
      switch (LOWORD(wparam)) {
        case IDC_START: OnStart(); return TRUE;
        case IDC_CLEAR: OnClear(); return TRUE;
        case IDC_ABOUT: OnAbout(); return TRUE;
        case IDCANCEL:  // Esc
          DestroyWindow(m_hWnd);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

BOOL CAmorelDlg::OnInitDialog() {
  winkit::add_about_item(m_hWnd, winkit::load_string(IDS_ABOUTBOX));
  winkit::set_icons(m_hWnd, IDR_MAINFRAME);
  // Interval 0: the system's shortest, 10 ms.
  SetTimer(m_hWnd, 0, 0, nullptr);
  // Typing starts in the first year field rather than on Start, which the
  // first tick disables, taking the focus with it.
  SetFocus(GetDlgItem(m_hWnd, IDC_YEAR1));
  return FALSE;
}

void CAmorelDlg::OnTimer() {
  const int ids[6] = {IDC_YEAR1, IDC_MONTH1, IDC_DAY1, IDC_YEAR2, IDC_MONTH2, IDC_DAY2};
  std::string texts[6];
  const char* pointers[6];
  for (int i = 0; i < 6; ++i) {
    texts[i] = field_text(m_hWnd, ids[i]);
    pointers[i] = texts[i].c_str();
  }
  const FieldCheck check = CheckFields(pointers);
  m_nYear1 = check.year1;
  m_nMonth1 = check.month1;
  m_nDay1 = check.day1;
  m_nYear2 = check.year2;
  m_nMonth2 = check.month2;
  m_nDay2 = check.day2;
  EnableWindow(GetDlgItem(m_hWnd, IDC_START), check.start ? TRUE : FALSE);
  EnableWindow(GetDlgItem(m_hWnd, IDC_CLEAR), check.clear ? TRUE : FALSE);
}

void CAmorelDlg::OnStart() {
  // A key's click may come after a tick that disabled Start; a disabled
  // Start does nothing.
  if (IsWindowEnabled(GetDlgItem(m_hWnd, IDC_START)) == FALSE) return;
  const BonusPair bonus = ReadBonusPair("bonus.aml");
  const int date1 = DateNumber(m_nYear1, m_nMonth1, m_nDay1);
  const int date2 = DateNumber(m_nYear2, m_nMonth2, m_nDay2);
  const int score = LoveScore(date1, date2, bonus);
  SetDlgItemTextW(m_hWnd, IDC_RESULT, std::wstring(static_cast<std::size_t>(score), L'*').c_str());
  if (!AppendRecord("rec.aml", date1, date2, score)) {
    winkit::message_box(m_hWnd, winkit::load_string(IDS_RECORD_FAILED), L"Amorel", MB_OK | MB_ICONWARNING);
  }
  if (score == 10) {
    winkit::message_box(m_hWnd, winkit::load_string(IDS_FULL_MARKS_TEXT),
                        winkit::load_string(IDS_FULL_MARKS_CAPTION), MB_OK);
  }
}

void CAmorelDlg::OnClear() {
  for (int id : {IDC_YEAR1, IDC_YEAR2, IDC_MONTH1, IDC_MONTH2, IDC_DAY1, IDC_DAY2, IDC_RESULT})
    SetDlgItemTextW(m_hWnd, id, L"");
}

void CAmorelDlg::OnAbout() { winkit::show_about(IDD_ABOUTBOX, m_hWnd); }

void CAmorelDlg::OnClose() {
  const int answer = winkit::message_box(m_hWnd, winkit::load_string(IDS_QUIT_QUESTION), L"Amorel",
                                         MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
  if (answer == IDOK) DestroyWindow(m_hWnd);
}

void CAmorelDlg::OnPaint() {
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
