#pragma once
// Pendro's only window on Windows, Form1: the multiplication table painted
// from the top-left corner and a credit line across its foot.

#include <windows.h>

class TableWindow {
public:
  TableWindow() = default;
  ~TableWindow();
  TableWindow(const TableWindow&) = delete;
  TableWindow& operator=(const TableWindow&) = delete;

  // Makes the window in the current language and shows it; null when it
  // cannot be made. It ends by destroying its window.
  HWND Create();
  HWND GetSafeHwnd() const { return m_hWnd; }

  // Clears the client area and prints the whole table into `dc` from the
  // top-left corner, one line per line height; no state between paints.
  void DrawTable(HDC dc) const;

private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnCreate();
  void OnPaint();
  void OnAbout();

  HWND m_hWnd = nullptr;
  HFONT m_hLabelFont = nullptr;
};
