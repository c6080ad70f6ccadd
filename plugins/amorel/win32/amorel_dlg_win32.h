#pragma once
// Amorel's main dialog on Windows: two birthdays in, the love index out as
// a row of asterisks, every result appended to "rec.aml".

#include <windows.h>

class CAmorelDlg {
public:
  CAmorelDlg();
  ~CAmorelDlg();
  CAmorelDlg(const CAmorelDlg&) = delete;
  CAmorelDlg& operator=(const CAmorelDlg&) = delete;

  // Makes the dialog, modeless, in the current language; null when it
  // cannot be made. It ends by destroying its window.
  HWND Create();
  HWND GetSafeHwnd() const { return m_hWnd; }

private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  BOOL OnInitDialog();
  // Every 10 ms: reads the six fields into the members and enables Start
  // for two valid dates and Clear while any field holds text.
  void OnTimer();
  void OnStart();
  void OnClear();
  void OnAbout();
  // The close box, Alt+F4 and the window menu's Close ask before ending;
  // Esc ends at once.
  void OnClose();
  void OnPaint();

  // The birthdays as the periodic check last read them; 0 until it runs.
  int m_nYear1 = 0;
  int m_nMonth1 = 0;
  int m_nDay1 = 0;
  int m_nYear2 = 0;
  int m_nMonth2 = 0;
  int m_nDay2 = 0;
  HICON m_hIcon;
  HWND m_hWnd = nullptr;
};
