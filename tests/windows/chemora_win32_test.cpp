// Chemora's Windows dialogs driven in process: the template against the
// layout and the design's places, the element buttons and fields through
// the shared cases, About and the keys that end the dialog, both languages.
#include "chemora/chemora_cases.h"
#include "dialog_driver.h"
#include "plugins/chemora/chemora_ids.h"
#include "plugins/chemora/chemora_layout.h"
#include "plugins/chemora/element_table.h"
#include "plugins/chemora/win32/chemora_dlg_win32.h"
#include "plugins/winkit/winkit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace chemora_cases;
using dialog_driver::answer;
using dialog_driver::ModalWatcher;
using dialog_driver::text_of;

std::wstring widen(std::string_view utf8) {
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
  return text;
}

std::wstring class_of(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

DWORD style_of(HWND window) { return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)); }

// The children of `dialog` in the order of the template (the Tab order).
std::vector<HWND> children(HWND dialog) {
  std::vector<HWND> found;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    found.push_back(child);
  return found;
}

RECT pixels_of(HWND dialog, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Whether `control`'s text fits it in its own font: on one line in the
// client width (less an edit field's margins, a button's frame), or for a
// static text, wrapped at its width within its height, as it draws it.
bool text_fits(HWND control) {
  const std::wstring text = text_of(control);
  const std::wstring kind = class_of(control);
  RECT client;
  GetClientRect(control, &client);
  if (kind == L"Edit") {
    const auto margins = static_cast<DWORD>(SendMessageW(control, EM_GETMARGINS, 0, 0));
    client.right -= LOWORD(margins) + HIWORD(margins);
  }
  if (kind == L"Button") client.right -= 2;
  RECT needed{0, 0, client.right, 0};
  HDC dc = GetDC(control);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): WM_GETFONT answers with a handle
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  const UINT wrap = kind == L"Static" ? DT_WORDBREAK : DT_SINGLELINE;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed, DT_CALCRECT | DT_NOPREFIX | wrap);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return needed.right <= client.right && needed.bottom <= client.bottom;
}

// The first control of `dialog` whose text does not fit it, or "".
std::wstring first_misfit(HWND dialog) {
  for (HWND child : children(dialog))
    if ((style_of(child) & SS_TYPEMASK) != SS_ICON && !text_fits(child)) return text_of(child);
  return L"";
}

class ChemoraWin32 : public testing::Test {
protected:
  // Making the 158 controls takes some 200 ms: one dialog serves the suite.
  static void SetUpTestSuite() {
    winkit::use_language(winkit::kChinese);
    dialog = std::make_unique<CChemoraDlg>();
    hwnd = dialog->Create();
  }
  static void TearDownTestSuite() { dialog.reset(); }

  void SetUp() override { ASSERT_NE(hwnd, nullptr); }

  static void click(int id) { dialog_driver::click(hwnd, id); }

  static std::vector<std::wstring> fields() {
    std::vector<std::wstring> texts;
    for (int id : field_ids) texts.push_back(text_of(hwnd, id));
    return texts;
  }

  static std::unique_ptr<CChemoraDlg> dialog;
  static HWND hwnd;
};

std::unique_ptr<CChemoraDlg> ChemoraWin32::dialog;
HWND ChemoraWin32::hwnd = nullptr;

TEST_F(ChemoraWin32, OpensWithAllControlsAndEmptyFields) {
  // The first test of the suite: nothing clicked yet.
  EXPECT_EQ(text_of(hwnd), L"Chemora - 化学元素周期表");
  int buttons = 0, edits = 0, statics = 0;
  for (HWND child : children(hwnd)) {
    const std::wstring kind = class_of(child);
    buttons += kind == L"Button";
    edits += kind == L"Edit";
    statics += kind == L"Static";
  }
  EXPECT_EQ(buttons, 120);
  EXPECT_EQ(edits, 9);
  EXPECT_EQ(statics, 29);
  for (int id : field_ids) {
    HWND field = GetDlgItem(hwnd, id);
    ASSERT_NE(field, nullptr) << id;
    EXPECT_EQ(text_of(field), L"") << id;
    const DWORD style = style_of(field);
    EXPECT_TRUE(style & ES_READONLY) << id;
    EXPECT_TRUE(style & ES_AUTOHSCROLL) << id;
    EXPECT_TRUE(style & WS_TABSTOP) << id;
    EXPECT_FALSE(style & WS_BORDER) << id;
  }
  const DWORD style = style_of(hwnd);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_APPWINDOW);
}

TEST_F(ChemoraWin32, ClientAreaAndFontAreTheDesigns) {
  RECT client;
  GetClientRect(hwnd, &client);
  const RECT expected = dialog_driver::dialog_pixels(hwnd, 0, 0, kDialogWidth, kDialogHeight);
  EXPECT_EQ(client.right, expected.right);
  EXPECT_EQ(client.bottom, expected.bottom);
  // Base units 6 × 12, as the design font's.
  RECT units{0, 0, 4, 8};
  MapDialogRect(hwnd, &units);
  EXPECT_EQ(units.right, 6);
  EXPECT_EQ(units.bottom, 12);
}

// Every control of the template where the layout table puts it, with its
// id, text, alignment and state, in the layout's order, which is the Tab order.
TEST_F(ChemoraWin32, TemplateHoldsTheLayoutInTabOrder) {
  const std::vector<HWND> shown = children(hwnd);
  ASSERT_EQ(shown.size(), 158u);
  std::size_t i = 0;
  auto expect_at = [&](HWND control, const DialogRect& r, const char* what) {
    const RECT wanted = dialog_driver::dialog_pixels(hwnd, r.x, r.y, r.width, r.height);
    EXPECT_TRUE(same(pixels_of(hwnd, control), wanted))
        << what << " at " << describe(pixels_of(hwnd, control)) << ", not " << describe(wanted);
  };
  for (const ElementButton& b : element_buttons()) {
    HWND button = shown[i++];
    const std::string what = "button " + std::to_string(b.id);
    EXPECT_EQ(GetDlgCtrlID(button), b.id) << what;
    EXPECT_EQ(text_of(button), widen(element_caption(b.number, true))) << what;
    EXPECT_EQ(IsWindowEnabled(button) != FALSE, b.enabled) << what;
    EXPECT_TRUE(style_of(button) & BS_FLAT) << what;
    EXPECT_TRUE(style_of(button) & WS_TABSTOP) << what;
    expect_at(button, b.rect, what.c_str());
  }
  auto expect_label = [&](const StaticText& label) {
    HWND control = shown[i++];
    EXPECT_EQ(class_of(control), L"Static") << label.text;
    EXPECT_EQ(text_of(control), widen(label.text));
    EXPECT_EQ((style_of(control) & SS_TYPEMASK) == SS_RIGHT, label.align == Align::Right) << label.text;
    expect_at(control, label.rect, label.text);
  };
  for (const DetailField& field : kDetailFields) {
    HWND edit = shown[i++];
    EXPECT_EQ(GetDlgCtrlID(edit), field.id) << field.name;
    expect_at(edit, field.rect, field.name);
    expect_label(field.label);
  }
  for (const StaticText& label : kGridLabels) expect_label(label);
  for (const ColumnStrip& strip : kColumnStrips) expect_label(strip.label);
}

// The places the design gives, through the cases the Qt tests share.
TEST_F(ChemoraWin32, ButtonsStandAtTheirGroupAndPeriod) {
  for (const ButtonPlace& place : button_places) {
    const RECT wanted = dialog_driver::dialog_pixels(hwnd, place.x, place.y, 15, 16);
    EXPECT_TRUE(same(dialog_driver::control_pixels(hwnd, place.id), wanted)) << place.name;
  }
}

TEST_F(ChemoraWin32, HydrogenFillsAllNineFields) {
  click(1000);
  std::vector<std::wstring> expected;
  for (const char* text : hydrogen_fields) expected.push_back(widen(text));
  EXPECT_EQ(fields(), expected);
}

TEST_F(ChemoraWin32, EnabledButtonShowsItsElement) {
  for (const IdRun& run : enabled_runs) {
    for (int i = 0; i < run.count; ++i) {
      const int id = run.first_id + i;
      click(id);
      EXPECT_EQ(text_of(hwnd, 1002), std::to_wstring(run.first_number + i)) << "button " << id;
      // The caption is the Chinese name, or the symbol where there is none.
      EXPECT_EQ(text_of(hwnd, id), text_of(hwnd, run.first_number + i <= 103 ? 1004 : 1005)) << id;
    }
  }
}

TEST_F(ChemoraWin32, BothButtonsShowTheSameElement) {
  for (const ButtonPair& pair : button_pairs) {
    click(pair.in_grid);
    const std::vector<std::wstring> shown = fields();
    EXPECT_EQ(shown.front(), widen(pair.number)) << pair.name;
    click(1000);
    click(pair.row_head);
    EXPECT_EQ(fields(), shown) << pair.name;
    EXPECT_EQ(text_of(hwnd, pair.row_head), text_of(hwnd, pair.in_grid)) << pair.name;
  }
}

TEST_F(ChemoraWin32, ElementWithoutChineseNameEmptiesItsFields) {
  for (const NoChineseName& e : no_chinese_name) {
    click(1000);
    click(e.id);
    EXPECT_EQ(text_of(hwnd, e.id), widen(e.symbol)) << e.name;
    EXPECT_EQ(text_of(hwnd, IDC_SYMBOL), widen(e.symbol)) << e.name;
    EXPECT_EQ(text_of(hwnd, IDC_CHINESE_NAME), L"") << e.name;
    EXPECT_EQ(text_of(hwnd, IDC_PINYIN), widen(e.pinyin)) << e.name;
    EXPECT_EQ(text_of(hwnd, IDC_ENGLISH_NAME), widen(e.english_name)) << e.name;
    EXPECT_EQ(text_of(hwnd, IDC_BOILING_POINT), L"N/A C") << e.name;
  }
}

TEST_F(ChemoraWin32, ToleranceSignAndRemarkAreShown) {
  click(vanadium_id);
  EXPECT_EQ(text_of(hwnd, IDC_MELTING_POINT), widen(vanadium_melts));
  click(1043);  // arsenic
  EXPECT_EQ(text_of(hwnd, IDC_BOILING_POINT), L"613C(升华)");
}

TEST_F(ChemoraWin32, DisabledButtonsLeaveTheFields) {
  click(1000);
  const std::vector<std::wstring> shown = fields();
  for (const DisabledButton& disabled : disabled_buttons) {
    HWND button = GetDlgItem(hwnd, disabled.id);
    ASSERT_NE(button, nullptr) << disabled.caption;
    EXPECT_EQ(text_of(button), widen(disabled.caption));
    EXPECT_FALSE(IsWindowEnabled(button));
    // Even a click notification that reached the dialog shows nothing.
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(disabled.id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    EXPECT_EQ(fields(), shown) << disabled.caption;
  }
}

// Every text of the dialog fits its control, and every element's texts
// their fields (each of the 109 in turn).
TEST_F(ChemoraWin32, EveryTextFitsItsControl) {
  click(1000);
  EXPECT_EQ(first_misfit(hwnd), L"");
  for (int number = 1; number <= 109; ++number) {
    dialog->ShowElement(number);
    for (int id : field_ids)
      EXPECT_TRUE(text_fits(GetDlgItem(hwnd, id))) << "element " << number << " field " << id;
  }
}

TEST_F(ChemoraWin32, WindowMenuHasTheAboutItem) {
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  wchar_t text[64] = {};
  GetMenuStringW(menu, IDM_ABOUTBOX, text, 64, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"关于 Chemora(&A)...");
}

TEST_F(ChemoraWin32, AboutBoxReturnsToTheSameElement) {
  click(1034);  // iron
  const std::vector<std::wstring> shown = fields();
  ModalWatcher boxes(hwnd, answer(IDOK));
  SendMessageW(hwnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
  ASSERT_EQ(boxes.seen.size(), 1u);
  const dialog_driver::Seen& about = boxes.seen.front();
  EXPECT_EQ(about.caption, L"关于 Chemora");
  EXPECT_EQ(about.texts, (std::vector<std::wstring>{L"Chemora 1.0 版", L"Kelvra 数学工具箱插件"}));
  EXPECT_EQ(about.default_button, L"确定");
  EXPECT_TRUE(about.icon);
  EXPECT_EQ(about.owner, hwnd);
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(fields(), shown);
}

// F1 opens About; the Menu key and Shift+F10 open the window menu, whose
// last item is About (Up reaches it: under Wine an item "About Wine" takes
// the key A first).
TEST_F(ChemoraWin32, AboutBoxByKeys) {
  struct Way {
    const char* name;
    std::vector<std::pair<WORD, bool>> keys;  // key, held with Shift
  };
  const Way ways[] = {{"F1", {{VK_F1, false}}},
                      {"Menu key, Up, Enter", {{VK_APPS, false}, {VK_UP, false}, {VK_RETURN, false}}},
                      {"Shift+F10, Up, Enter", {{VK_F10, true}, {VK_UP, false}, {VK_RETURN, false}}}};
  for (const Way& way : ways) {
    SendMessageW(hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(hwnd, 1000)), TRUE);
    ModalWatcher boxes(hwnd, answer(IDOK));
    dialog_driver::press_keys(hwnd, way.keys);
    dialog_driver::pump_until(
        hwnd, [&] { return !boxes.seen.empty(); }, 3000);
    ASSERT_EQ(boxes.seen.size(), 1u) << way.name;
    EXPECT_EQ(boxes.seen.front().caption, L"关于 Chemora") << way.name;
    EXPECT_TRUE(IsWindow(hwnd));
  }
}

// A dialog of its own for each test that ends it or shows another language.
class ChemoraOwnDialog : public testing::Test {
protected:
  void TearDown() override { winkit::use_language(winkit::kChinese); }
};

TEST_F(ChemoraOwnDialog, EnterOnAFieldAndEscEndTheDialogEnterOnAButtonClicks) {
  struct Case {
    const char* name;
    int focus;
    WORD key;
    bool ends;
  };
  const Case cases[] = {{"Enter on a field", IDC_NUMBER, VK_RETURN, true},
                        {"Esc on a field", IDC_NUMBER, VK_ESCAPE, true},
                        {"Esc on a button", 1000, VK_ESCAPE, true},
                        {"Enter on a button clicks it", 1001, VK_RETURN, false}};
  for (const Case& c : cases) {
    CChemoraDlg dialog;
    HWND hwnd = dialog.Create();
    ASSERT_NE(hwnd, nullptr);
    SendMessageW(hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(hwnd, c.focus)), TRUE);
    dialog_driver::press(hwnd, c.key);
    dialog_driver::pump_for(hwnd, 20);
    EXPECT_EQ(IsWindow(hwnd) == FALSE, c.ends) << c.name;
    if (!c.ends) {
      EXPECT_EQ(text_of(hwnd, IDC_SYMBOL), L"He") << c.name;
    }
  }
}

TEST_F(ChemoraOwnDialog, CloseBoxEndsTheDialog) {
  CChemoraDlg dialog;
  HWND hwnd = dialog.Create();
  SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  dialog_driver::pump_for(hwnd, 20);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(ChemoraOwnDialog, EnglishShowsSymbolsAndEnglishTextsThatFit) {
  winkit::use_language(winkit::kEnglish);
  CChemoraDlg dialog;
  HWND hwnd = dialog.Create();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(text_of(hwnd), L"Chemora - Periodic Table of the Elements");
  for (const ElementButton& b : element_buttons())
    EXPECT_EQ(text_of(hwnd, b.id), widen(element_caption(b.number, false))) << b.id;
  dialog.ShowElement(33);
  EXPECT_EQ(text_of(hwnd, IDC_BOILING_POINT), L"613C(sublimes)");
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  wchar_t text[64] = {};
  GetMenuStringW(menu, IDM_ABOUTBOX, text, 64, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"&About Chemora...");
  EXPECT_EQ(first_misfit(hwnd), L"");
  for (int number = 1; number <= 109; ++number) {
    dialog.ShowElement(number);
    for (int id : field_ids) EXPECT_TRUE(text_fits(GetDlgItem(hwnd, id))) << "element " << number;
  }
  ModalWatcher boxes(hwnd, answer(IDOK));
  SendMessageW(hwnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen.front().caption, L"About Chemora");
  EXPECT_EQ(boxes.seen.front().texts,
            (std::vector<std::wstring>{L"Chemora version 1.0", L"Kelvra maths toolbox plug-in"}));
  EXPECT_EQ(boxes.seen.front().default_button, L"OK");
}

}  // namespace
