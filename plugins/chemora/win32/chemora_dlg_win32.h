#pragma once
// Chemora's main dialog on Windows: the periodic table as a grid of element
// buttons above nine read-only fields that show the element last clicked.

#include <windows.h>

class CChemoraDlg {
public:
  CChemoraDlg();
  ~CChemoraDlg();
  CChemoraDlg(const CChemoraDlg&) = delete;
  CChemoraDlg& operator=(const CChemoraDlg&) = delete;

  // Makes the dialog, modeless, in the current language; null when it
  // cannot be made. It ends by destroying its window.
  HWND Create();
  HWND GetSafeHwnd() const { return m_hWnd; }

  // Sets the nine fields to the texts of atomic number `number` (1..109),
  // each whole, empty ones included, so nothing of the element before stays.
  void ShowElement(int number);

private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  BOOL OnInitDialog();
  // A click on button `id`: the element it shows, if it is an enabled
  // element button.
  bool OnElementClicked(int id);
  void OnAbout();
  void OnPaint();

  HICON m_hIcon;
  HWND m_hWnd = nullptr;
};
