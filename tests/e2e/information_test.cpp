// The update reminder, tips, document screen, About, help and the advert
// line, run as a user runs them.

#include "e2e/shell_screens.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

const std::string reminder = cls + "\n <2034>\n\n <2035>";
const std::string advert = "\n Ad\n ";

std::string tips_page(int tip) {
  return cls + "\n <2048>\n\n <2049>\n\n <2050>\n\n\n <" + std::to_string(tip) + ">\n\n <" +
         std::to_string(tip + 1) + ">";
}

const std::string about = cls +
                          "\n <2020>\n\n <2021>\n\n <2022> <13.1 SP2>\n\n\n <2023>\n\n <2026>\n\n <2028>"
                          "\n\n\n <2024>\n\n <2025>\n\n <2027>\n ";

const std::string help_texts = cls + "\n <2032>\n\n <2033>\n ";

// The document screen with the values it shows, in English or ("c") Chinese.
std::string document_screen(const std::string& name, int id, int version, const std::string& copyright,
                            const std::string& c = "") {
  auto t = [&](int n) { return "<" + c + std::to_string(n) + ">"; };
  return cls + "\n\n " + t(2036) + "\n\n " + t(2043) + "\n\n " + t(2037) + " " + name + "\n\n " + t(2038) +
         " " + std::to_string(id) + "\t" + t(2039) + " " + std::to_string(version) + "\n\n " + t(2044) + " " +
         copyright + "\n\n " + t(2040) + "\t" + t(2047) + "\t" + t(2042) + "\t" + t(2045) + "\t";
}

const std::string info_document = "[Info]\nID=7\nVersion=3\nLanguage=Deutsch\nCopyright=Someone\n";
const std::string info_screen = document_screen("Deutsch", 7, 3, "Someone");
const std::string default_screen = document_screen("Language", 0, 0, "Copyright");

KelvraFolder::RunOptions with_args(std::vector<std::string> args) {
  KelvraFolder::RunOptions setup;
  setup.args = std::move(args);
  return setup;
}

KelvraFolder::RunOptions on(const std::string& date, KelvraFolder::RunOptions setup = {}) {
  setup.date = date;
  return setup;
}

// A folder where only the reminder is switched on.
struct ReminderFolder : ShellFolder {
  ReminderFolder() : ShellFolder(false) { write("mtip.kvi", ""); }
};

struct ReminderCase {
  const char* name;
  const char* date;
  bool due;
};

class Reminder : public testing::TestWithParam<ReminderCase> {};

TEST_P(Reminder, IsDueFromMarch2005On) {
  ReminderFolder folder;
  bool due = GetParam().due;
  RunResult r = folder.run(due ? "sq" : "q", on(GetParam().date));
  EXPECT_EQ(r.output, colours_on + (due ? reminder : "") + menu_screen + advert + quit);
}

const ReminderCase reminder_cases[] = {
    {"february_2005", "2005-02-15 12:00:00", false},
    {"march_2005", "2005-03-01 12:00:00", true},
    {"january_2006", "2006-01-10 12:00:00", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, Reminder, testing::ValuesIn(reminder_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Reminder, DSwitchesItOffForGoodAndSLetsItComeAgain) {
  ReminderFolder folder;
  const char* date = "2007-05-01 12:00:00";
  EXPECT_EQ(folder.run("xsq", on(date)).output, colours_on + reminder + reminder + menu_screen + quit);
  EXPECT_FALSE(fs::exists(folder.path() / "dmag.kvi"));
  EXPECT_EQ(folder.run("dq", on(date)).output, colours_on + reminder + menu_screen + quit);
  EXPECT_EQ(folder.read("dmag.kvi"), "");
  EXPECT_EQ(folder.run("q", on(date)).output, colours_on + menu_screen + quit);
}

TEST(Reminder, AOpensTheProgramDownload) {
  ReminderFolder folder;
  RunResult r = folder.run("aq", on("2007-05-01 12:00:00", folder.with_opener()));
  EXPECT_EQ(r.output, colours_on + reminder + menu_screen + quit);
  EXPECT_EQ(folder.read("opened.txt"), "https://www.kelvra.org/download/\n");
}

// A folder where only the tips are switched on.
struct TipsFolder : ShellFolder {
  TipsFolder() : ShellFolder(false) { write("dmag.kvi", ""); }
};

TEST(Tips, PageWithMAndNAndStopAtBothEnds) {
  TipsFolder folder;
  RunResult r = folder.run(
      "n"
      "mmmmmm"
      "n"
      "aq");
  std::string pages;
  for (int tip : {2051, 2051, 2053, 2055, 2057, 2059, 2061, 2061, 2059}) pages += tips_page(tip);
  EXPECT_EQ(r.output, colours_on + pages + menu_screen + quit);
}

TEST(Tips, LSwitchesThemOffButKeepsThemOnScreen) {
  TipsFolder folder;
  std::string first = tips_page(2051);
  EXPECT_EQ(folder.run("lxaq").output, colours_on + first + first + first + menu_screen + quit);
  EXPECT_EQ(folder.read("mtip.kvi"), "");
  EXPECT_EQ(folder.run("q").output, colours_on + menu_screen + quit);
}

struct DocumentCase {
  const char* name;
  std::vector<std::string> args;
  std::string screen;  // "" when the document screen is skipped
};

class DocumentScreen : public testing::TestWithParam<DocumentCase> {};

TEST_P(DocumentScreen, ShowsTheInfoOfOneOpenableDocument) {
  ShellFolder folder;
  folder.write("info.kvd", info_document);
  folder.write("plain.txt", "no section here\n");
  folder.write("文档.kvd", info_document);
  std::filesystem::create_directory(folder.path() / "PLUG_INS");
  mkfifo(folder.file("pipe").c_str(), 0600);
  const std::string& screen = GetParam().screen;
  KelvraFolder::RunOptions setup = with_args(GetParam().args);
  setup.timeout_seconds = 10;  // a pipe that is opened waits for a writer
  RunResult r = folder.run(screen.empty() ? "q" : "lq", setup);
  EXPECT_EQ(r.output, colours_on + screen + menu_screen + quit);
}

const DocumentCase document_cases[] = {
    {"info_section", {"info.kvd"}, info_screen},
    {"no_info_section", {"plain.txt"}, default_screen},
    {"chinese_file_name", {"文档.kvd"}, info_screen},
    {"two_arguments", {"info.kvd", "plain.txt"}, ""},
    {"missing_file", {"nothing.kvd"}, ""},
    {"folder", {"PLUG_INS"}, ""},
    // Neither is a file: a pipe would wait for a writer, /dev/zero never end.
    {"named_pipe", {"pipe"}, ""},
    {"device", {"/dev/null"}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, DocumentScreen, testing::ValuesIn(document_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DocumentScreen, QEndsTheProgramAndOtherKeysAreIgnored) {
  ShellFolder folder;
  folder.write("info.kvd", info_document);
  RunResult r = folder.run("xz q", with_args({"info.kvd"}));
  EXPECT_EQ(r.output, colours_on + info_screen + leave);
  EXPECT_EQ(r.exit_code, 0);
}

TEST(DocumentScreen, DChangesTheLanguageOfTheScreenAndOfTheProgram) {
  ShellFolder folder;
  folder.write("info.kvd", info_document);
  RunResult r = folder.run("dalq", with_args({"info.kvd"}));
  EXPECT_EQ(r.output, colours_on + info_screen + cls + "\n sel" +
                          document_screen("Deutsch", 7, 3, "Someone", "c") + menu_screen + quit);
  EXPECT_EQ(folder.read("kvlg.kvi"), "10001");
}

TEST(DocumentScreen, TheViewerListsEveryLineAndGoesBack) {
  ShellFolder folder;
  std::string long_line(300, 'x');
  folder.write("notes.txt", "first\r\n\n" + long_line + "\nlast without a line end");
  RunResult r = folder.run("a lq", with_args({"notes.txt"}));
  std::string viewer = cls + "\n first\n \n " + long_line + "\n last without a line end\n\n <2046>";
  EXPECT_EQ(r.output, colours_on + default_screen + viewer + default_screen + menu_screen + quit);
}

TEST(DocumentScreen, ItsControlCharactersNeverReachTheTerminal) {
  // Escape sequences would conceal or recolour the rest of the session, or
  // make the terminal type an answer; they show as "?" instead.
  ShellFolder folder;
  folder.write("odd.kvd",
               "[Info]\nLanguage=\x1b[8mhidden\nCopyright=\x0e(\x1b]0;t\x07\n"
               "tab\tbell\a\x1b[6n\x05\n");
  RunResult r = folder.run("a lq", with_args({"odd.kvd"}));
  std::string screen = document_screen("?[8mhidden", 0, 0, "?(?]0;t\a");
  std::string viewer =
      cls + "\n [Info]\n Language=?[8mhidden\n Copyright=?(?]0;t\a" + "\n tab\tbell\a?[6n?\n\n <2046>";
  EXPECT_EQ(r.output, colours_on + screen + viewer + screen + menu_screen + quit);
}

// Programs planted under the names the links open, which only a plug-in's
// file may be: each would leave "ran" behind when started.
void plant_programs(const ShellFolder& folder) {
  for (const char* name : {"help.chm", "mailto:author@kelvra.org?subject=Get in touch with author"}) {
    folder.write(name, "#!/bin/sh\ntouch ran\n");
    fs::permissions(folder.path() / name, fs::perms::owner_all);
  }
}

struct AboutCase {
  const char* name;
  char key;
  std::string opened;  // what xdg-open was given
};

class AboutKeys : public testing::TestWithParam<AboutCase> {};

TEST_P(AboutKeys, OpenTheirTargetsAndReturnToTheMenu) {
  ShellFolder folder;
  plant_programs(folder);
  RunResult r = folder.run(std::string("w") + GetParam().key + "q", folder.with_opener());
  EXPECT_EQ(r.output, colours_on + menu_screen + about + menu_screen + quit);
  EXPECT_EQ(folder.read("opened.txt"), GetParam().opened);
  EXPECT_FALSE(fs::exists(folder.path() / "ran"));
}

const AboutCase about_cases[] = {
    {"a_web_site", 'a', "https://www.kelvra.org/\n"},
    {"s_mail", 's', "mailto:author@kelvra.org?subject=Get in touch with author\n"},
    {"f_download", 'f', "https://www.kelvra.org/download/\n"},
    {"d_help", 'd', "help.chm\n"},
    {"other_key", 'x', ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, AboutKeys, testing::ValuesIn(about_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(About, HelpWithoutAViewerShowsTheHelpTexts) {
  ShellFolder folder;
  RunResult r = folder.run("wd q", folder.with_opener(3));
  EXPECT_EQ(r.output, colours_on + menu_screen + about + help_texts + menu_screen + quit);
}

TEST(About, TheAdvertFollowsTheRedrawnMenuIn2006) {
  ShellFolder folder;
  RunResult r = folder.run("wxq", on("2006-12-31 12:00:00"));
  EXPECT_EQ(r.output, colours_on + menu_screen + advert + about + menu_screen + advert + quit);
}

TEST(Help, TOpensTheHelpFileAndRedrawsTheMenu) {
  ShellFolder folder;
  plant_programs(folder);
  RunResult r = folder.run("tq", folder.with_opener());
  EXPECT_EQ(r.output, colours_on + menu_screen + menu_screen + quit);
  EXPECT_EQ(folder.read("opened.txt"), "help.chm\n");
  EXPECT_FALSE(fs::exists(folder.path() / "ran"));
}

TEST(Help, TWithoutAViewerShowsTheHelpTextsAndWaitsForAKey) {
  ShellFolder folder;
  RunResult r = folder.run("t q", folder.with_opener(3));
  EXPECT_EQ(r.output, colours_on + menu_screen + help_texts + menu_screen + quit);
}

struct AdvertCase {
  const char* name;
  const char* date;
  std::string general_texts;
  std::string line;
};

class Advert : public testing::TestWithParam<AdvertCase> {};

TEST_P(Advert, StandsUnderTheMenuUntil2006) {
  ShellFolder folder;
  folder.write("kvg.kvl", GetParam().general_texts);
  RunResult r = folder.run("q", on(GetParam().date));
  EXPECT_EQ(r.output, colours_on + menu_screen + GetParam().line + quit);
}

const AdvertCase advert_cases[] = {
    {"year_2006", "2006-06-01 12:00:00", "[Advs]\n2011=Ad\n", advert},
    {"year_2007", "2007-01-01 00:00:01", "[Advs]\n2011=Ad\n", ""},
    {"no_advert_text", "2005-06-01 12:00:00", "[Slct]\n2012=sel\n", "\n 2011\n "},
    {"cut_at_49_bytes", "2005-06-01 12:00:00", "[Advs]\n2011=" + std::string(60, 'a') + "\n",
     "\n " + std::string(49, 'a') + "\n "},
};

INSTANTIATE_TEST_SUITE_P(Cases, Advert, testing::ValuesIn(advert_cases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
