// Start-up, language choice and the main menu, run as a user runs them.

#include "support/kelvra_run.h"

#include <gtest/gtest.h>

namespace {

const char small_menu[] = "[Menu]\n2013=2\n2014=Title\n2015=5\n2016=Line one\n2017=Line two\n";

const char general_texts[] = "[Slct]\n2012=a/s/d?\n[Advs]\n2011=Ad\n";

// The lines of a menu of `count` lines whose file holds only the first, "A".
std::vector<std::string> menu_lines(int count) {
  std::vector<std::string> lines = {"A"};
  for (int n = 2017; n < 2016 + count; ++n) lines.push_back(std::to_string(n));
  return lines;
}

const std::string small_menu_screen = main_menu_screen("Title", 5, {"Line one", "Line two"});
const std::string selection = cls + "\n a/s/d?";
const std::string file_error = "\n\n File error!" + pause_prompt;

// A folder with small text files of its own.
struct SmallFolder : KelvraFolder {
  explicit SmallFolder(const char* language = "10002") : KelvraFolder(Options{false, language, true}) {
    write("kvg.kvl", general_texts);
    write("eng.kvl", small_menu);
  }
};

TEST(Startup, SavedLanguageGoesStraightToTheMenuAndQQuits) {
  SmallFolder folder;
  RunResult r = folder.run("q");
  EXPECT_EQ(r.output, colours_on + small_menu_screen + quit);
  EXPECT_EQ(r.exit_code, 0);
}

TEST(Startup, UpperCaseQQuitsAndUnusedKeysChangeNothing) {
  SmallFolder folder;
  RunResult r = folder.run("IKLOP0123456789.,\r\n\x1b Q");
  EXPECT_EQ(r.output, colours_on + small_menu_screen + quit);
}

TEST(Startup, HelpKeyDoesNothingOutsideChineseAndEnglish) {
  SmallFolder folder("10003");
  folder.write("jpn.kvl", small_menu);
  RunResult r = folder.run("tTq");
  EXPECT_EQ(r.output, colours_on + small_menu_screen + quit);
}

TEST(Startup, EndOfInputEndsTheProgramCleanly) {
  SmallFolder folder;
  RunResult r = folder.run("");
  EXPECT_EQ(r.output, colours_on + small_menu_screen + leave);
  EXPECT_EQ(r.exit_code, 0);
}

struct StyleCase {
  const char* name;
  std::vector<std::string> env;
  std::string output;  // for the keys "q"
};

class OutputStyle : public testing::TestWithParam<StyleCase> {};

TEST_P(OutputStyle, FollowsNoColorAndTerm) {
  SmallFolder folder;
  KelvraFolder::RunOptions run_options;
  run_options.env = GetParam().env;
  EXPECT_EQ(folder.run("q", run_options).output, GetParam().output);
}

// TERM=dumb: a clear is three line ends, and no escape sequence is written.
std::string dumb(std::string screen) {
  for (std::size_t at; (at = screen.find(cls)) != std::string::npos;)
    screen.replace(at, cls.size(), "\n\n\n");
  return screen;
}

const StyleCase style_cases[] = {
    {"Unset", {}, colours_on + small_menu_screen + leave},
    {"NoColor", {"NO_COLOR=1"}, small_menu_screen + cls},
    {"EmptyNoColorIsUnset", {"NO_COLOR="}, colours_on + small_menu_screen + leave},
    {"DumbTerminal", {"TERM=dumb"}, dumb(small_menu_screen + cls)},
    {"OtherTerminal", {"TERM=xterm-256color"}, colours_on + small_menu_screen + leave},
};
INSTANTIATE_TEST_SUITE_P(Cases, OutputStyle, testing::ValuesIn(style_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Startup, NoSavedLanguageShowsTheSelectionUntilOneIsChosen) {
  SmallFolder folder(nullptr);
  RunResult r = folder.run("xdsq");  // x ignored, d keeps "none", s saves English
  EXPECT_EQ(r.output, colours_on + selection + selection + small_menu_screen + quit);
  EXPECT_EQ(folder.read("kvlg.kvi"), "10002");
}

TEST(Startup, ChoosingChineseSavesItsId) {
  SmallFolder folder(nullptr);
  folder.write("sch.kvl", "[Menu]\n2013=0\n2014=CN\n2015=2\n");
  RunResult r = folder.run("aq");
  EXPECT_EQ(r.output, colours_on + selection + main_menu_screen("CN", 2, {}) + quit);
  EXPECT_EQ(folder.read("kvlg.kvi"), "10001");
}

struct SavedCase {
  const char* name;
  const char* saved;
  bool selection_first;
};

class SavedLanguage : public testing::TestWithParam<SavedCase> {};

TEST_P(SavedLanguage, IsHonouredOnlyFrom10001To10008) {
  SmallFolder folder(GetParam().saved);
  for (const char* code : {"sch", "jpn", "ger", "spa", "ras"})
    folder.write(std::string(code) + ".kvl", small_menu);
  bool selection_first = GetParam().selection_first;
  RunResult r = folder.run(selection_first ? "sq" : "q");
  EXPECT_EQ(r.output, colours_on + (selection_first ? selection : "") + small_menu_screen + quit);
}

const SavedCase saved_cases[] = {
    {"japanese_has_a_text_file", "10003", false},
    {"spanish_is_the_last_honoured", "10008", false},
    {"known_code_but_not_honoured", "10009", true},
    {"below_the_ids", "10000", true},
    {"no_number", "abc", true},
    {"blanks_before_the_number", "  10001 tail", false},
    {"past_int_not_wrapped_to_10003", "4294977299", true},  // 2^32 + 10003
};

INSTANTIATE_TEST_SUITE_P(Cases, SavedLanguage, testing::ValuesIn(saved_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Startup, ASelectionTextCutBeforeADoubleByteCharacterStillSavesTheChoice) {
  SmallFolder folder(nullptr);
  // 48 bytes and 中: the 49-byte cut ends before the character, not in it.
  folder.write_cp936("kvg.kvl", "[Slct]\n2012=" + std::string(48, 'x') + "中\n");
  RunResult r = folder.run("sq");
  EXPECT_EQ(r.output, colours_on + cls + "\n " + std::string(48, 'x') + small_menu_screen + quit);
  EXPECT_EQ(folder.read("kvlg.kvi"), "10002");
}

TEST(Startup, SavedLanguageWithoutItsTextFileIsAFileError) {
  SmallFolder folder("10001");       // sch.kvl missing
  RunResult r = folder.run(" s q");  // a key for the pause, then English
  EXPECT_EQ(r.output, colours_on + file_error + selection + small_menu_screen + quit);
}

TEST(Startup, SelectionWithoutGeneralTextsEndsTheProgram) {
  KelvraFolder folder(KelvraFolder::Options{false, nullptr, true});
  RunResult r = folder.run(" ");
  EXPECT_EQ(r.output, colours_on + file_error + leave);
  EXPECT_EQ(r.exit_code, 0);
}

struct MissingCase {
  const char* name;
  const char* saved;
  std::string message;
};

class MissingGeneralTexts : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingGeneralTexts, EndTheProgramWhenTheMenuIsEntered) {
  KelvraFolder folder(KelvraFolder::Options{false, GetParam().saved, true});
  for (const char* code : {"eng", "sch", "jpn"}) folder.write(std::string(code) + ".kvl", small_menu);
  RunResult r = folder.run(" ");
  EXPECT_EQ(r.output, colours_on + cls + "\n " + GetParam().message + pause_prompt + leave);
  EXPECT_EQ(r.exit_code, 0);
}

const MissingCase missing_cases[] = {
    {"english", "10002", "File doesn't exist: kvg.kvl"},
    {"chinese", "10001", "重要文件丢失: kvg.kvl"},
    {"other_language", "10003", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, MissingGeneralTexts, testing::ValuesIn(missing_cases),
                         [](const auto& test) { return std::string(test.param.name); });

struct MenuCase {
  const char* name;
  std::string texts;
  std::string screen;
};

class MenuDrawing : public testing::TestWithParam<MenuCase> {};

TEST_P(MenuDrawing, FollowsTheMenuNumbers) {
  SmallFolder folder;
  folder.write("eng.kvl", GetParam().texts);
  EXPECT_EQ(folder.run("q").output, colours_on + GetParam().screen + quit);
}

const MenuCase menu_cases[] = {
    {"three_lines_forty_dashes", "[Menu]\n2013=3\n2014=T\n2015=40\n2016=A\n2017=B\n2018=C\n2019=D\n",
     main_menu_screen("T", 40, {"A", "B", "C"})},
    {"count_missing_is_one", "[Menu]\n2014=T\n2015=3\n2016=A\n2017=B\n", main_menu_screen("T", 3, {"A"})},
    {"width_missing_is_one", "[Menu]\n2013=1\n2014=T\n2016=A\n", main_menu_screen("T", 1, {"A"})},
    {"missing_text_prints_its_number", "[Menu]\n2013=2\n2015=2\n2016=A\n",
     main_menu_screen("2014", 2, {"A", "2017"})},
    {"no_menu_section", "[Other]\n2014=T\n", main_menu_screen("2014", 1, {"2016"})},
    {"value_cut_at_249_bytes", "[Menu]\n2013=0\n2015=0\n2014=" + std::string(300, 'x') + "\n",
     main_menu_screen(std::string(249, 'x'), 0, {})},
    {"percent_printed_as_is", "[Menu]\n2013=0\n2015=0\n2014=100% %d %s\n",
     main_menu_screen("100% %d %s", 0, {})},
    // The numbers are held to what a menu can use: a line for each command
    // key (26), a rule as long as the longest text (249 bytes).
    {"count_at_its_bound", "[Menu]\n2013=26\n2014=T\n2015=1\n2016=A\n",
     main_menu_screen("T", 1, menu_lines(26))},
    {"count_past_its_bound", "[Menu]\n2013=27\n2014=T\n2015=1\n2016=A\n",
     main_menu_screen("T", 1, menu_lines(26))},
    {"count_of_two_billion", "[Menu]\n2013=2000000000\n2014=T\n2015=1\n2016=A\n",
     main_menu_screen("T", 1, menu_lines(26))},
    {"count_at_int_max", "[Menu]\n2013=2147483647\n2014=T\n2015=1\n2016=A\n",
     main_menu_screen("T", 1, menu_lines(26))},
    {"count_negative", "[Menu]\n2013=-2147483648\n2014=T\n2015=1\n2016=A\n", main_menu_screen("T", 1, {})},
    {"width_at_its_bound", "[Menu]\n2013=0\n2014=T\n2015=249\n", main_menu_screen("T", 249, {})},
    {"width_past_its_bound", "[Menu]\n2013=0\n2014=T\n2015=250\n", main_menu_screen("T", 249, {})},
    {"width_of_two_billion", "[Menu]\n2013=0\n2014=T\n2015=2000000000\n", main_menu_screen("T", 249, {})},
    {"width_negative", "[Menu]\n2013=0\n2014=T\n2015=-2147483648\n", main_menu_screen("T", 0, {})},
};

INSTANTIATE_TEST_SUITE_P(Cases, MenuDrawing, testing::ValuesIn(menu_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Reload, RRedrawsTheMenuInTheSavedLanguage) {
  SmallFolder folder;
  folder.write("sch.kvl", "[Menu]\n2013=0\n2014=CN\n2015=2\n");
  RunResult r = folder.run(
      "r"
      "e"
      "a"
      "rq");  // reload, change to Chinese, reload
  std::string chinese = main_menu_screen("CN", 2, {});
  EXPECT_EQ(r.output,
            colours_on + small_menu_screen + small_menu_screen + selection + chinese + chinese + quit);
}

TEST(Reload, EKeepsTheLanguageWithD) {
  SmallFolder folder;
  RunResult r = folder.run("edq");
  EXPECT_EQ(r.output, colours_on + small_menu_screen + selection + small_menu_screen + quit);
}

TEST(Reload, AThousandReloadsDoNotNest) {
  SmallFolder folder;
  KelvraFolder::RunOptions setup;
  setup.stack_kb = 64;          // far too small for a thousand nested menus
  setup.timeout_seconds = 120;  // a thousand reloads: about 14 s under Wine, more on a loaded machine
  RunResult r = folder.run(std::string(1000, 'r') + "q", setup);
  std::string expected = colours_on;
  for (int i = 0; i < 1001; ++i) expected += small_menu_screen;
  EXPECT_EQ(r.output, expected + quit);
  EXPECT_EQ(r.exit_code, 0);
}

// The pause prompt is the system's own, in the user's language.
TEST(Pause, PromptIsInTheUsersLanguage) {
  const std::string chinese = "请按任意键继续. . . \n";
  const std::pair<const char*, std::string> cases[] = {{"LANG=zh_CN.UTF-8", chinese},
                                                       {"LC_MESSAGES=zh_CN.UTF-8", chinese},
                                                       {"LC_MESSAGES=en_GB.UTF-8", pause_prompt},
                                                       {"LC_ALL=C", pause_prompt}};
  for (const auto& [locale, prompt] : cases) {
    SmallFolder folder;
    std::filesystem::remove(folder.path() / "kvg.kvl");
    KelvraFolder::RunOptions setup;
    setup.env = {locale};
    RunResult r = folder.run("q", setup);
    EXPECT_EQ(r.output, colours_on + cls + "\n File doesn't exist: kvg.kvl" + prompt + leave) << locale;
  }
}

}  // namespace
