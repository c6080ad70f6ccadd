// Pendro's Windows window driven in process: its caption, size and credit
// line in both languages, the table it paints through the shared line
// cases, and About from the window menu and the keys.
#include "dialog_driver.h"
#include "pendro/pendro_cases.h"
#include "plugins/pendro/pendro_ids.h"
#include "plugins/pendro/table_lines.h"
#include "plugins/pendro/win32/table_window_win32.h"
#include "plugins/winkit/winkit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dialog_driver::answer;
using dialog_driver::ModalWatcher;
using dialog_driver::text_of;

// The pixels of a `width` × `height` bitmap after `draw` painted it, over
// a background that no paint leaves.
std::vector<COLORREF> picture(int width, int height, const std::function<void(HDC)>& draw) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(dc, &all, magenta);
  DeleteObject(magenta);
  draw(dc);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(dc, x, y));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

class PendroWin32 : public testing::Test {
protected:
  void SetUp() override {
    hwnd = form.Create();
    ASSERT_NE(hwnd, nullptr);
  }
  void TearDown() override { winkit::use_language(winkit::kChinese); }

  TableWindow form;
  HWND hwnd = nullptr;
};

TEST_F(PendroWin32, WindowAndCreditLineAsDrawn) {
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  EXPECT_STREQ(name, L"Form1");
  EXPECT_EQ(text_of(hwnd), L"Kelvra-乘法表插件");
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 481);
  EXPECT_EQ(client.bottom, 170);
  const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_CLIPCHILDREN) << "table text would cover the credit line";

  HWND label = GetDlgItem(hwnd, IDC_LABEL1);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(text_of(label), L"Kelvra-乘法表插件。 程序：Kelvra 开发组。");
  const RECT at = dialog_driver::control_pixels(hwnd, IDC_LABEL1);
  EXPECT_EQ(at.left, 0);
  EXPECT_EQ(at.top, 144);
  EXPECT_EQ(at.right, 481);
  EXPECT_EQ(at.bottom, 169);
  LOGFONTW font{};
  // NOLINTNEXTLINE(performance-no-int-to-ptr): WM_GETFONT answers with a handle
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_STREQ(font.lfFaceName, L"Microsoft Sans Serif");
  EXPECT_EQ(font.lfHeight, -16);  // 12 points at 96 dots per inch
  EXPECT_EQ(font.lfWeight, FW_NORMAL);
  EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut);
  EXPECT_EQ(font.lfCharSet, 0);
}

TEST_F(PendroWin32, EnglishTexts) {
  DestroyWindow(hwnd);
  winkit::use_language(winkit::kEnglish);
  TableWindow english;
  HWND english_hwnd = english.Create();
  ASSERT_NE(english_hwnd, nullptr);
  EXPECT_EQ(text_of(english_hwnd), L"Kelvra - Multiplication Table Plug-in");
  EXPECT_EQ(text_of(english_hwnd, IDC_LABEL1), L"Kelvra multiplication table. Program: Kelvra developers.");
  ModalWatcher boxes(english_hwnd, answer(IDOK));
  SendMessageW(english_hwnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen.front().caption, L"About Pendro");
  EXPECT_EQ(boxes.seen.front().default_button, L"OK");
}

// The paint prints exactly the ten lines of the cases, one per line height
// of the window's font from the top-left corner, over a cleared client
// area: a second paint leaves the same picture, never a second copy.
TEST_F(PendroWin32, PaintPrintsTheTableLinesFromTheTop) {
  const std::vector<COLORREF> painted = picture(481, 170, [&](HDC dc) {
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  });
  const std::vector<COLORREF> twice = picture(481, 170, [&](HDC dc) {
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  });
  EXPECT_EQ(painted, twice);
  const std::vector<COLORREF> expected = picture(481, 170, [](HDC dc) {
    RECT all{0, 0, 481, 170};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    for (const pendro_cases::LineCase& line : pendro_cases::line_cases) {
      const std::string bytes = line.text;
      const std::wstring text(bytes.begin(), bytes.end());
      const int top = (line.number - 1) * (metrics.tmHeight + metrics.tmExternalLeading);
      TextOutW(dc, 0, top, text.c_str(), static_cast<int>(text.size()));
    }
  });
  EXPECT_TRUE(painted == expected) << "the painted table differs from the ten lines";
  // Not a blank picture.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  bool ink = false;
  for (COLORREF pixel : painted) ink = ink || pixel != face;
  EXPECT_TRUE(ink);
}

TEST_F(PendroWin32, AboutFromTheWindowMenuAndTheKeys) {
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  wchar_t text[64] = {};
  GetMenuStringW(menu, IDM_ABOUTBOX, text, 64, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"关于 Pendro(&A)...");
  struct Way {
    const char* name;
    std::vector<std::pair<WORD, bool>> keys;  // key, held with Shift
  };
  const Way ways[] = {{"menu item", {}},
                      {"F1", {{VK_F1, false}}},
                      {"Menu key, Up, Enter", {{VK_APPS, false}, {VK_UP, false}, {VK_RETURN, false}}},
                      {"Shift+F10, Up, Enter", {{VK_F10, true}, {VK_UP, false}, {VK_RETURN, false}}}};
  for (const Way& way : ways) {
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    ModalWatcher boxes(hwnd, answer(IDOK));
    if (way.keys.empty()) SendMessageW(hwnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    dialog_driver::press_keys(hwnd, way.keys);
    dialog_driver::pump_until(
        hwnd, [&] { return !boxes.seen.empty(); }, 3000);
    ASSERT_EQ(boxes.seen.size(), 1u) << way.name;
    EXPECT_EQ(boxes.seen.front().caption, L"关于 Pendro") << way.name;
    EXPECT_EQ(boxes.seen.front().texts,
              (std::vector<std::wstring>{L"Pendro 1.0 版", L"Kelvra 数学工具箱插件"}))
        << way.name;
    EXPECT_TRUE(IsWindow(hwnd));
  }
}

TEST_F(PendroWin32, CloseEndsTheWindow) {
  SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  dialog_driver::pump_for(hwnd, 20);
  EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
