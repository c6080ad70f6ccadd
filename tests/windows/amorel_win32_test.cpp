// Amorel's Windows dialog as a user drives it, in process under Wine: the
// template's layout, typing, the buttons and their keys, the message boxes,
// the record file, About and the ways to end it, in both languages.
#include "plugins/amorel/win32/amorel_dlg_win32.h"

#include "amorel/amorel_cases.h"
#include "dialog_driver.h"
#include "plugins/amorel/amorel_ids.h"
#include "plugins/winkit/winkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using dialog_driver::answer;
using dialog_driver::ModalWatcher;
using dialog_driver::pump_until;
using dialog_driver::Seen;
using dialog_driver::text_of;

namespace {

const int field_ids[6] = {IDC_YEAR1, IDC_MONTH1, IDC_DAY1, IDC_YEAR2, IDC_MONTH2, IDC_DAY2};

class AmorelWin32 : public testing::Test {
protected:
  void SetUp() override {
    home = fs::current_path();
    folder = fs::temp_directory_path() / ("amorel-test-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::current_path(folder);
  }

  void TearDown() override {
    dialog.reset();
    winkit::use_language(winkit::kChinese);
    fs::current_path(home);
    fs::remove_all(folder);
  }

  // The dialog made afresh in `language`, once its first tick has run.
  void open(int language = winkit::kChinese) {
    winkit::use_language(language);
    dialog = std::make_unique<CAmorelDlg>();
    hwnd = dialog->Create();
    ASSERT_NE(hwnd, nullptr);
    ASSERT_TRUE(pump_until(hwnd, [&] { return !enabled(IDC_START); }));
  }

  bool enabled(int id) { return IsWindowEnabled(GetDlgItem(hwnd, id)) != FALSE; }

  // Types the six fields, then lets a tick read them all: one made while
  // typing may have seen valid dates in fields typed halfway.
  void type_dates(const char* const (&fields)[6]) {
    for (int i = 0; i < 6; ++i) dialog_driver::type_into(hwnd, field_ids[i], fields[i]);
    dialog_driver::pump_for(hwnd, 40);
  }

  // Waits for a tick that has read the fields: Clear follows them.
  bool ticked(bool any_text = true) {
    return pump_until(hwnd, [&] { return enabled(IDC_CLEAR) == any_text; });
  }

  static std::string records() {
    std::ifstream file("rec.aml", std::ios::binary);
    if (!file) return "<none>";
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  fs::path home;
  fs::path folder;
  std::unique_ptr<CAmorelDlg> dialog;
  HWND hwnd = nullptr;
};

TEST_F(AmorelWin32, FirstTickDisablesBothButtonsAndTypingStartsInTheFirstYear) {
  open();
  EXPECT_FALSE(enabled(IDC_CLEAR));
  EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, IDC_YEAR1));
  EXPECT_EQ(text_of(hwnd), L"Amorel");
}

// The template in dialog units: the dialog's rectangles, the date fields
// widened to the left so that what is typed shows whole.
TEST_F(AmorelWin32, ControlsStandWhereTheTemplatePutsThem) {
  open();
  struct Place {
    int id, x, y, width, height;
  };
  const Place places[] = {{IDC_START, 135, 17, 49, 15}, {IDC_CLEAR, 135, 41, 49, 15},
                          {IDC_ABOUT, 135, 77, 49, 15}, {IDC_YEAR1, 16, 22, 25, 12},
                          {IDC_MONTH1, 52, 22, 14, 12}, {IDC_DAY1, 77, 22, 14, 12},
                          {IDC_YEAR2, 16, 40, 25, 12},  {IDC_MONTH2, 52, 40, 14, 12},
                          {IDC_DAY2, 77, 40, 14, 12},   {IDC_RESULT, 37, 82, 42, 9}};
  for (const Place& p : places) {
    const RECT want = dialog_driver::dialog_pixels(hwnd, p.x, p.y, p.width, p.height);
    const RECT got = dialog_driver::control_pixels(hwnd, p.id);
    EXPECT_TRUE(EqualRect(&want, &got) != FALSE)
        << "control " << p.id << " at " << got.left << "," << got.top << " " << got.right - got.left << "x"
        << got.bottom - got.top;
  }
  RECT client;
  GetClientRect(hwnd, &client);
  const RECT want = dialog_driver::dialog_pixels(hwnd, 0, 0, 199, 111);
  EXPECT_TRUE(EqualRect(&client, &want) != FALSE) << client.right << "x" << client.bottom;
  const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
  EXPECT_NE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
}

// The dialog font's base units under Wine: 6 x 12, as the design font's.
TEST_F(AmorelWin32, DialogFontHasTheDesignFontsBaseUnits) {
  open();
  const RECT base = dialog_driver::dialog_pixels(hwnd, 0, 0, 4, 8);
  EXPECT_EQ(base.right, 6);
  EXPECT_EQ(base.bottom, 12);
}

// The caption buttons and menu marks are letters of the symbol font
// Marlett: without it they show as "r", "0" and "1".
TEST(WinePrefix, HasTheSymbolFontOfCaptionButtons) {
  HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SYMBOL_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Marlett");
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(font);
  EXPECT_STREQ(face, L"Marlett");
}

TEST_F(AmorelWin32, FieldsShowAFourDigitYearAndTwoDigitsWhole) {
  open();
  type_dates({"2888", "12", "28", "1988", "08", "06"});
  for (int id : field_ids) {
    HWND field = GetDlgItem(hwnd, id);
    RECT client;
    GetClientRect(field, &client);
    const auto margins = static_cast<DWORD>(SendMessageW(field, EM_GETMARGINS, 0, 0));
    HDC dc = GetDC(field);
    HGDIOBJ old = SelectObject(dc, winkit::font_of(field));
    const std::wstring text = text_of(field);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(field, dc);
    EXPECT_LE(size.cx + LOWORD(margins) + HIWORD(margins), client.right) << "field " << id;
    // Nothing scrolled out of sight: the first character starts inside.
    const auto first = static_cast<short>(LOWORD(SendMessageW(field, EM_POSFROMCHAR, 0, 0)));
    EXPECT_GE(first, 0) << "field " << id;
  }
}

class AmorelFields : public AmorelWin32, public testing::WithParamInterface<FieldCase> {};

TEST_P(AmorelFields, ButtonsFollowTheFields) {
  open();
  type_dates(GetParam().fields);
  ASSERT_TRUE(ticked());
  EXPECT_EQ(enabled(IDC_START), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(Cases, AmorelFields, testing::ValuesIn(field_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AmorelWin32, EnterPressesStartAndRecordsOneLineInTextMode) {
  open();
  type_dates({"2000", "01", "01", "2000", "01", "01"});
  ASSERT_TRUE(pump_until(hwnd, [&] { return enabled(IDC_START); }));
  dialog_driver::press(hwnd, VK_RETURN);
  EXPECT_EQ(text_of(hwnd, IDC_RESULT), L"**");
  EXPECT_EQ(records(), "20000101 , 20000101 , 2\r\n");
}

TEST_F(AmorelWin32, EnterDoesNothingWhileStartIsDisabled) {
  open();
  type_dates({"2000", "01", "01", "2000", "02", "30"});
  ASSERT_TRUE(ticked());
  dialog_driver::press(hwnd, VK_RETURN);
  EXPECT_EQ(text_of(hwnd, IDC_RESULT), L"");
  EXPECT_EQ(records(), "<none>");
}

TEST_F(AmorelWin32, EveryStartScoresAsWorkedAndAddsOneLine) {
  open();
  std::string expected;
  for (const ScoreCase& c : score_cases) {
    const std::string d1 = std::to_string(c.date1);
    const std::string d2 = std::to_string(c.date2);
    const std::string fields[6] = {d1.substr(0, 4), d1.substr(4, 2), d1.substr(6, 2),
                                   d2.substr(0, 4), d2.substr(4, 2), d2.substr(6, 2)};
    for (int i = 0; i < 6; ++i) dialog_driver::type_into(hwnd, field_ids[i], fields[i].c_str());
    dialog_driver::pump_for(hwnd, 40);
    ASSERT_TRUE(pump_until(hwnd, [&] { return enabled(IDC_START); })) << c.name;
    ModalWatcher boxes(hwnd, answer(IDOK));
    dialog_driver::click(hwnd, IDC_START);
    EXPECT_EQ(text_of(hwnd, IDC_RESULT), std::wstring(static_cast<std::size_t>(c.score), L'*')) << c.name;
    EXPECT_EQ(boxes.seen.size(), c.score == 10 ? 1u : 0u) << c.name;
    expected += d1 + " , " + d2 + " , " + std::to_string(c.score) + "\r\n";
    for (int id : field_ids) SetDlgItemTextW(hwnd, id, L"");
    ASSERT_TRUE(pump_until(hwnd, [&] { return !enabled(IDC_START); }));
  }
  EXPECT_EQ(records(), expected);
}

class AmorelFullMarks : public AmorelWin32, public testing::WithParamInterface<FullMarksCase> {};

TEST_P(AmorelFullMarks, ShowTheMessage) {
  const FullMarksCase& c = GetParam();
  if (c.bonus != nullptr) std::ofstream("bonus.aml", std::ios::binary) << c.bonus;
  open();
  type_dates(c.fields);
  ASSERT_TRUE(pump_until(hwnd, [&] { return enabled(IDC_START); }));
  ModalWatcher boxes(hwnd, answer(IDOK));
  dialog_driver::click(hwnd, IDC_START);
  ASSERT_EQ(boxes.seen.size(), 1u);
  const Seen& box = boxes.seen[0];
  EXPECT_EQ(box.texts, std::vector<std::wstring>{L"恭喜! "});
  EXPECT_EQ(box.caption, L"满分! 快结婚吧!");
  EXPECT_FALSE(box.icon);
  EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"确定"});
  EXPECT_EQ(box.owner, hwnd);
  EXPECT_EQ(text_of(hwnd, IDC_RESULT), L"**********");
  EXPECT_EQ(records(), std::string(c.record) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, AmorelFullMarks, testing::ValuesIn(full_marks_cases),
                         [](const auto& test) { return std::string(test.param.name); });

// The box is as wide as its caption needs, in English the longest.
TEST_F(AmorelWin32, FullMarksBoxIsAsWideAsItsCaption) {
  open(winkit::kEnglish);
  type_dates({"1988", "8", "6", "1989", "5", "22"});
  ASSERT_TRUE(pump_until(hwnd, [&] { return enabled(IDC_START); }));
  ModalWatcher boxes(hwnd, answer(IDOK));
  dialog_driver::click(hwnd, IDC_START);
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].caption, L"Full marks! Get married soon!");
  EXPECT_EQ(boxes.seen[0].buttons, std::vector<std::wstring>{L"OK"});
  EXPECT_GE(boxes.seen[0].window_width,
            boxes.seen[0].caption_width + GetSystemMetrics(SM_CXSIZE) + GetSystemMetrics(SM_CXSMICON));
}

TEST_F(AmorelWin32, ResultIsShownWhenTheRecordCannotBeWritten) {
  fs::create_directory("rec.aml");
  open();
  type_dates({"2000", "1", "1", "2000", "1", "1"});
  ASSERT_TRUE(pump_until(hwnd, [&] { return enabled(IDC_START); }));
  ModalWatcher boxes(hwnd, answer(IDOK));
  dialog_driver::click(hwnd, IDC_START);
  EXPECT_EQ(text_of(hwnd, IDC_RESULT), L"**");
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_TRUE(boxes.seen[0].icon);
  ASSERT_EQ(boxes.seen[0].texts.size(), 1u);
  EXPECT_NE(boxes.seen[0].texts[0].find(L"rec.aml"), std::wstring::npos);
  EXPECT_TRUE(IsWindow(hwnd));
}

TEST_F(AmorelWin32, ClearEmptiesFieldsAndResultAndFollowsTheFieldsOnly) {
  open();
  type_dates({"2000", "1", "1", "2000", "1", "1"});
  ASSERT_TRUE(pump_until(hwnd, [&] { return enabled(IDC_START); }));
  dialog_driver::click(hwnd, IDC_START);
  for (int id : field_ids) SetDlgItemTextW(hwnd, id, L"");
  ASSERT_TRUE(ticked(false));
  EXPECT_EQ(text_of(hwnd, IDC_RESULT), L"**");
  dialog_driver::type_into(hwnd, IDC_DAY2, "7");
  ASSERT_TRUE(ticked());
  dialog_driver::press(hwnd, 'C', false, true);  // Alt+C
  for (int id : field_ids) EXPECT_EQ(text_of(hwnd, id), L"") << id;
  EXPECT_EQ(text_of(hwnd, IDC_RESULT), L"");
  EXPECT_TRUE(ticked(false));
}

TEST_F(AmorelWin32, EscapeEndsWithoutTheQuestion) {
  open();
  ModalWatcher boxes(hwnd, answer(IDCANCEL));
  dialog_driver::press(hwnd, VK_ESCAPE);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(boxes.seen.empty());
}

TEST_F(AmorelWin32, CloseAsksFirst) {
  open();
  {
    ModalWatcher boxes(hwnd, answer(IDCANCEL));
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    ASSERT_EQ(boxes.seen.size(), 1u);
    const Seen& box = boxes.seen[0];
    EXPECT_EQ(box.texts, std::vector<std::wstring>{L"你想退出 Amorel 吗? "});
    EXPECT_EQ(box.caption, L"Amorel");
    EXPECT_TRUE(box.icon);
    EXPECT_EQ(box.buttons, (std::vector<std::wstring>{L"确定", L"取消"}));
    EXPECT_EQ(box.default_button, L"取消");
    EXPECT_TRUE(IsWindow(hwnd));
  }
  ModalWatcher boxes(hwnd, answer(IDOK));
  SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);  // the window menu's Close
  dialog_driver::pump_for(hwnd, 50);
  EXPECT_EQ(boxes.seen.size(), 1u);
  EXPECT_FALSE(IsWindow(hwnd));
}

// Up, then Enter, once the thread is in a menu's loop: the last item of a
// menu opened by keys, which is the About item of the window menu (its
// mnemonic A is Wine's own About item's too). From a timer of the thread's
// own, which the menu's loop goes on handling.
void CALLBACK pick_the_last_item(HWND, UINT, UINT_PTR id, DWORD) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (GetGUIThreadInfo(GetCurrentThreadId(), &info) == FALSE || (info.flags & GUI_INMENUMODE) == 0) return;
  KillTimer(nullptr, id);
  INPUT keys[4] = {};
  for (int i = 0; i < 4; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = i < 2 ? VK_UP : VK_RETURN;
    keys[i].ki.dwFlags = i % 2 == 1 ? KEYEVENTF_KEYUP : 0;
  }
  SendInput(4, keys, sizeof(INPUT));
}

struct AboutWay {
  const char* name;
  int way;   // 0 the button, 1 Alt+A, 2 the window menu's item, 3 a key in the year field
  WORD key;  // for way 3
  bool shift;
  bool menu;  // the key opens the window menu, whose last item is About
};

const AboutWay about_ways[] = {
    {"button", 0, 0, false, false},           {"alt_a", 1, 0, false, false},
    {"window_menu_item", 2, 0, false, false}, {"f1", 3, VK_F1, false, false},
    {"menu_key", 3, VK_APPS, false, true},    {"shift_f10", 3, VK_F10, true, true}};

class AmorelAbout : public AmorelWin32, public testing::WithParamInterface<AboutWay> {};

TEST_P(AmorelAbout, BoxOpensAndShowsTheProgramsTexts) {
  const AboutWay& w = GetParam();
  open();
  ModalWatcher boxes(hwnd, answer(IDOK));
  if (w.way == 0) dialog_driver::click(hwnd, IDC_ABOUT);
  if (w.way == 1) dialog_driver::press(hwnd, 'A', false, true);
  if (w.way == 2) SendMessageW(hwnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
  if (w.way == 3) {
    ASSERT_EQ(GetFocus(), GetDlgItem(hwnd, IDC_YEAR1));
    if (w.menu) SetTimer(nullptr, 0, 20, pick_the_last_item);
    dialog_driver::press(hwnd, w.key, w.shift);
  }
  ASSERT_TRUE(pump_until(hwnd, [&] { return !boxes.seen.empty(); })) << w.name;
  const Seen& about = boxes.seen[0];
  EXPECT_EQ(about.caption, L"关于 Amorel");
  EXPECT_TRUE(about.icon);
  EXPECT_EQ(about.buttons, std::vector<std::wstring>{L"确定"});
  const std::vector<std::wstring> texts = {
      L"Amorel 1.0 版", L"Kelvra 数学工具箱的插件程序", std::wstring(52, L'-'),
      L"     本软件采用数学命理学中的数字缘分解析论，\n 但不能保证分析结果的绝对可靠。\n\n"
      L"     请不要完全相信本软件的分析结果，对因此造 \n 成的后果，软件作者不承担任何法律责任。\n\n"
      L"\tE-mail: amorel@kelvra.example"};
  EXPECT_EQ(about.texts, texts);
  EXPECT_TRUE(IsWindow(hwnd));
  // Nothing else came up, and no edit field's own menu took the key.
  dialog_driver::pump_for(hwnd, 50);
  EXPECT_EQ(boxes.seen.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, AmorelAbout, testing::ValuesIn(about_ways),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AmorelWin32, WindowMenuEndsWithTheAboutItem) {
  open();
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  const int count = GetMenuItemCount(menu);
  ASSERT_GE(count, 2);
  EXPECT_EQ(GetMenuItemID(menu, count - 1), static_cast<UINT>(IDM_ABOUTBOX));
  EXPECT_NE(GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR, 0u);
  wchar_t text[64] = {};
  GetMenuStringW(menu, IDM_ABOUTBOX, text, 64, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"关于 Amorel(&A)...");
}

// The program's icon has the pictures of its desktop entry at 16, 32 and
// 48 pixels, and the About box shows it.
TEST_F(AmorelWin32, IconHoldsPicturesAt16_32And48Pixels) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDR_MAINFRAME), RT_GROUP_ICON);
  ASSERT_NE(found, nullptr);
  const auto* group = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  ASSERT_NE(group, nullptr);
  // A group: reserved, type and count (three words), then 14 bytes for each
  // picture, its width first.
  const int count = group[4] | group[5] << 8;
  std::vector<int> widths;
  for (int i = 0; i < count; ++i) widths.push_back(group[6 + 14 * i]);
  std::sort(widths.begin(), widths.end());
  EXPECT_EQ(widths, (std::vector<int>{16, 32, 48}));
}

TEST_F(AmorelWin32, TabOrderFollowsTheTemplate) {
  open();
  type_dates({"2000", "1", "1", "2000", "1", "1"});
  ASSERT_TRUE(pump_until(hwnd, [&] { return enabled(IDC_START); }));
  const int order[] = {IDC_START, IDC_CLEAR, IDC_ABOUT,  IDC_YEAR1, IDC_MONTH1,
                       IDC_DAY1,  IDC_YEAR2, IDC_MONTH2, IDC_DAY2};
  HWND at = GetDlgItem(hwnd, IDC_START);
  for (int id : order) {
    EXPECT_EQ(GetDlgCtrlID(at), id);
    at = GetNextDlgTabItem(hwnd, at, FALSE);
  }
  EXPECT_EQ(GetDlgCtrlID(at), IDC_START);
}

bool has_han(const std::wstring& text) {
  return std::any_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0x4E00 && c <= 0x9FFF; });
}

BOOL CALLBACK collect_text(HWND child, LPARAM lparam) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the list passed to EnumChildWindows
  reinterpret_cast<std::vector<std::wstring>*>(lparam)->push_back(text_of(child));
  return TRUE;
}

TEST_F(AmorelWin32, EnglishComesFromTheEnglishResources) {
  std::ofstream("kvlg.kvi") << "10002";
  winkit::use_saved_language();
  ASSERT_EQ(winkit::current_language(), winkit::kEnglish);
  open(winkit::kEnglish);
  EXPECT_EQ(text_of(hwnd), L"Amorel");
  EXPECT_EQ(text_of(hwnd, IDC_START), L"&Start");
  EXPECT_EQ(text_of(hwnd, IDC_CLEAR), L"&Clear");
  EXPECT_EQ(text_of(hwnd, IDC_ABOUT), L"&About");
  std::vector<std::wstring> texts;
  EnumChildWindows(hwnd, collect_text, reinterpret_cast<LPARAM>(&texts));
  for (const std::wstring& t : texts) EXPECT_FALSE(has_han(t)) << t.size();
  wchar_t item[64] = {};
  GetMenuStringW(GetSystemMenu(hwnd, FALSE), IDM_ABOUTBOX, item, 64, MF_BYCOMMAND);
  EXPECT_STREQ(item, L"&About Amorel...");

  ModalWatcher boxes(hwnd, answer(IDOK));
  dialog_driver::click(hwnd, IDC_ABOUT);
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  ASSERT_EQ(boxes.seen.size(), 2u);
  EXPECT_EQ(boxes.seen[0].caption, L"About Amorel");
  for (const std::wstring& t : boxes.seen[0].texts) EXPECT_FALSE(has_han(t)) << t.size();
  EXPECT_EQ(boxes.seen[1].texts, std::vector<std::wstring>{L"Do you want to quit Amorel? "});
  EXPECT_EQ(boxes.seen[1].buttons, (std::vector<std::wstring>{L"OK", L"Cancel"}));
}

}  // namespace
