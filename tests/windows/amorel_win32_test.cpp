// Amorel's Windows dialog as a user drives it, in process under Wine: the
// template's layout, typing, the buttons and their keys, the message boxes,
// the record file, About and the ways to end it, in both languages.
#include "plugins/amorel/win32/amorel_dlg_win32.h"

#include "amorel/amorel_cases.h"
#include "dialog_driver.h"
#include "plugins/amorel/amorel_ids.h"
#include "plugins/winkit/winkit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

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
    home_ = fs::current_path();
    folder_ = fs::temp_directory_path() / ("amorel-test-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::current_path(folder_);
  }

  void TearDown() override {
    dialog_.reset();
    winkit::use_language(winkit::kChinese);
    fs::current_path(home_);
    fs::remove_all(folder_);
  }

  // The dialog made afresh in `language`, once its first tick has run.
  void open(int language = winkit::kChinese) {
    winkit::use_language(language);
    dialog_ = std::make_unique<CAmorelDlg>();
    hwnd_ = dialog_->Create();
    ASSERT_NE(hwnd_, nullptr);
    ASSERT_TRUE(pump_until(hwnd_, [&] { return !enabled(IDC_START); }));
  }

  bool enabled(int id) { return IsWindowEnabled(GetDlgItem(hwnd_, id)) != FALSE; }

  // Types the six fields, then lets a tick read them all: one made while
  // typing may have seen valid dates in fields typed halfway.
  void type_dates(const char* const (&fields)[6]) {
    for (int i = 0; i < 6; ++i) dialog_driver::type_into(hwnd_, field_ids[i], fields[i]);
    dialog_driver::pump_for(hwnd_, 40);
  }

  // Waits for a tick that has read the fields: Clear follows them.
  bool ticked(bool any_text = true) {
    return pump_until(hwnd_, [&] { return enabled(IDC_CLEAR) == any_text; });
  }

  static std::string records() {
    std::ifstream file("rec.aml", std::ios::binary);
    if (!file) return "<none>";
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  fs::path home_;
  fs::path folder_;
  std::unique_ptr<CAmorelDlg> dialog_;
  HWND hwnd_ = nullptr;
};

TEST_F(AmorelWin32, FirstTickDisablesBothButtonsAndTypingStartsInTheFirstYear) {
  open();
  EXPECT_FALSE(enabled(IDC_CLEAR));
  EXPECT_EQ(GetFocus(), GetDlgItem(hwnd_, IDC_YEAR1));
  EXPECT_EQ(text_of(hwnd_), L"Amorel");
}

// The template in dialog units: the Part's rectangles, the date fields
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
    const RECT want = dialog_driver::dialog_pixels(hwnd_, p.x, p.y, p.width, p.height);
    const RECT got = dialog_driver::control_pixels(hwnd_, p.id);
    EXPECT_TRUE(EqualRect(&want, &got) != FALSE)
        << "control " << p.id << " at " << got.left << "," << got.top << " " << got.right - got.left << "x"
        << got.bottom - got.top;
  }
  RECT client;
  GetClientRect(hwnd_, &client);
  const RECT want = dialog_driver::dialog_pixels(hwnd_, 0, 0, 199, 111);
  EXPECT_TRUE(EqualRect(&client, &want) != FALSE) << client.right << "x" << client.bottom;
  const auto style = static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE));
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
  EXPECT_NE(GetWindowLongW(hwnd_, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
}

// The dialog font's base units under Wine: 6 x 12, as the design font's.
TEST_F(AmorelWin32, DialogFontHasTheDesignFontsBaseUnits) {
  open();
  const RECT base = dialog_driver::dialog_pixels(hwnd_, 0, 0, 4, 8);
  EXPECT_EQ(base.right, 6);
  EXPECT_EQ(base.bottom, 12);
}

TEST_F(AmorelWin32, FieldsShowAFourDigitYearAndTwoDigitsWhole) {
  open();
  type_dates({"2888", "12", "28", "1988", "08", "06"});
  for (int id : field_ids) {
    HWND field = GetDlgItem(hwnd_, id);
    RECT client;
    GetClientRect(field, &client);
    const auto margins = static_cast<DWORD>(SendMessageW(field, EM_GETMARGINS, 0, 0));
    HDC dc = GetDC(field);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(field, WM_GETFONT, 0, 0)));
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
  ASSERT_TRUE(pump_until(hwnd_, [&] { return enabled(IDC_START); }));
  dialog_driver::press(hwnd_, VK_RETURN);
  EXPECT_EQ(text_of(hwnd_, IDC_RESULT), L"**");
  EXPECT_EQ(records(), "20000101 , 20000101 , 2\r\n");
}

TEST_F(AmorelWin32, EnterDoesNothingWhileStartIsDisabled) {
  open();
  type_dates({"2000", "01", "01", "2000", "02", "30"});
  ASSERT_TRUE(ticked());
  dialog_driver::press(hwnd_, VK_RETURN);
  EXPECT_EQ(text_of(hwnd_, IDC_RESULT), L"");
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
    for (int i = 0; i < 6; ++i) dialog_driver::type_into(hwnd_, field_ids[i], fields[i].c_str());
    dialog_driver::pump_for(hwnd_, 40);
    ASSERT_TRUE(pump_until(hwnd_, [&] { return enabled(IDC_START); })) << c.name;
    ModalWatcher boxes(hwnd_, answer(IDOK));
    dialog_driver::click(hwnd_, IDC_START);
    EXPECT_EQ(text_of(hwnd_, IDC_RESULT), std::wstring(static_cast<std::size_t>(c.score), L'*')) << c.name;
    EXPECT_EQ(boxes.seen.size(), c.score == 10 ? 1u : 0u) << c.name;
    expected += d1 + " , " + d2 + " , " + std::to_string(c.score) + "\r\n";
    for (int id : field_ids) SetDlgItemTextW(hwnd_, id, L"");
    ASSERT_TRUE(pump_until(hwnd_, [&] { return !enabled(IDC_START); }));
  }
  EXPECT_EQ(records(), expected);
}

class AmorelFullMarks : public AmorelWin32, public testing::WithParamInterface<FullMarksCase> {};

TEST_P(AmorelFullMarks, ShowTheMessage) {
  const FullMarksCase& c = GetParam();
  if (c.bonus != nullptr) std::ofstream("bonus.aml", std::ios::binary) << c.bonus;
  open();
  type_dates(c.fields);
  ASSERT_TRUE(pump_until(hwnd_, [&] { return enabled(IDC_START); }));
  ModalWatcher boxes(hwnd_, answer(IDOK));
  dialog_driver::click(hwnd_, IDC_START);
  ASSERT_EQ(boxes.seen.size(), 1u);
  const Seen& box = boxes.seen[0];
  EXPECT_EQ(box.texts, std::vector<std::wstring>{L"恭喜! "});
  EXPECT_EQ(box.caption, L"满分! 快结婚吧!");
  EXPECT_FALSE(box.icon);
  EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"确定"});
  EXPECT_EQ(box.owner, hwnd_);
  EXPECT_EQ(text_of(hwnd_, IDC_RESULT), L"**********");
  EXPECT_EQ(records(), std::string(c.record) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, AmorelFullMarks, testing::ValuesIn(full_marks_cases),
                         [](const auto& test) { return std::string(test.param.name); });

// The box is as wide as its caption needs, in English the longest.
TEST_F(AmorelWin32, FullMarksBoxIsAsWideAsItsCaption) {
  open(winkit::kEnglish);
  type_dates({"1988", "8", "6", "1989", "5", "22"});
  ASSERT_TRUE(pump_until(hwnd_, [&] { return enabled(IDC_START); }));
  ModalWatcher boxes(hwnd_, answer(IDOK));
  dialog_driver::click(hwnd_, IDC_START);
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
  ASSERT_TRUE(pump_until(hwnd_, [&] { return enabled(IDC_START); }));
  ModalWatcher boxes(hwnd_, answer(IDOK));
  dialog_driver::click(hwnd_, IDC_START);
  EXPECT_EQ(text_of(hwnd_, IDC_RESULT), L"**");
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_TRUE(boxes.seen[0].icon);
  ASSERT_EQ(boxes.seen[0].texts.size(), 1u);
  EXPECT_NE(boxes.seen[0].texts[0].find(L"rec.aml"), std::wstring::npos);
  EXPECT_TRUE(IsWindow(hwnd_));
}

TEST_F(AmorelWin32, ClearEmptiesFieldsAndResultAndFollowsTheFieldsOnly) {
  open();
  type_dates({"2000", "1", "1", "2000", "1", "1"});
  ASSERT_TRUE(pump_until(hwnd_, [&] { return enabled(IDC_START); }));
  dialog_driver::click(hwnd_, IDC_START);
  for (int id : field_ids) SetDlgItemTextW(hwnd_, id, L"");
  ASSERT_TRUE(ticked(false));
  EXPECT_EQ(text_of(hwnd_, IDC_RESULT), L"**");
  dialog_driver::type_into(hwnd_, IDC_DAY2, "7");
  ASSERT_TRUE(ticked());
  dialog_driver::press(hwnd_, 'C', false, true);  // Alt+C
  for (int id : field_ids) EXPECT_EQ(text_of(hwnd_, id), L"") << id;
  EXPECT_EQ(text_of(hwnd_, IDC_RESULT), L"");
  EXPECT_TRUE(ticked(false));
}

TEST_F(AmorelWin32, EscapeEndsWithoutTheQuestion) {
  open();
  ModalWatcher boxes(hwnd_, answer(IDCANCEL));
  dialog_driver::press(hwnd_, VK_ESCAPE);
  EXPECT_FALSE(IsWindow(hwnd_));
  EXPECT_TRUE(boxes.seen.empty());
}

TEST_F(AmorelWin32, CloseAsksFirst) {
  open();
  {
    ModalWatcher boxes(hwnd_, answer(IDCANCEL));
    SendMessageW(hwnd_, WM_CLOSE, 0, 0);
    ASSERT_EQ(boxes.seen.size(), 1u);
    const Seen& box = boxes.seen[0];
    EXPECT_EQ(box.texts, std::vector<std::wstring>{L"你想退出 Amorel 吗? "});
    EXPECT_EQ(box.caption, L"Amorel");
    EXPECT_TRUE(box.icon);
    EXPECT_EQ(box.buttons, (std::vector<std::wstring>{L"确定", L"取消"}));
    EXPECT_EQ(box.default_button, L"取消");
    EXPECT_TRUE(IsWindow(hwnd_));
  }
  ModalWatcher boxes(hwnd_, answer(IDOK));
  SendMessageW(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);  // the window menu's Close
  dialog_driver::pump_for(hwnd_, 50);
  EXPECT_EQ(boxes.seen.size(), 1u);
  EXPECT_FALSE(IsWindow(hwnd_));
}

}  // namespace
