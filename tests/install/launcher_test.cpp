// The installed launcher: the user's working folder it prepares, what it
// keeps there, and the arguments it hands on.

#include "install/installed.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// Selection: English; reminder: never again; tips: never again, go on; quit.
const std::string first_start = "sdlaq";

TEST(Launcher, FirstStartLinksTheShippedFilesAndCopiesThePlugInList) {
  Installed installed;
  RunResult r = installed.run(first_start);
  EXPECT_EQ(r.exit_code, 0);
  KelvraFolder fresh(KelvraFolder::Options{true, nullptr, false});
  EXPECT_EQ(r.output, fresh.run(first_start).output);

  fs::path data = fs::canonical(installed.prefix / "share/kelvra");
  fs::path programs = fs::canonical(installed.prefix / "lib/kelvra/PLUG_INS");
  for (const char* name : {"kvg.kvl", "eng.kvl", "sch.kvl", "help.chm"})
    EXPECT_EQ(fs::read_symlink(installed.folder / name), data / name) << name;
  for (const char* name : {"Amorel", "Chemora", "Pendro"})
    EXPECT_EQ(fs::read_symlink(installed.folder / "PLUG_INS" / name), programs / name) << name;
  fs::path list = installed.folder / "PLUG_INS/cpi.kvi";
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(list)));
  EXPECT_EQ(read(list), read(data / "cpi.kvi"));
  EXPECT_EQ(read(installed.folder / "kvlg.kvi"), "10002");
  EXPECT_TRUE(fs::exists(installed.folder / "dmag.kvi") && fs::exists(installed.folder / "mtip.kvi"));
}

TEST(Launcher, LaterStartsKeepWhatTheUserChangedAndMakeMissingLinksAgain) {
  Installed installed;
  installed.run(first_start);
  fs::path list = installed.folder / "PLUG_INS/cpi.kvi";
  write(list, read(list) + "[4]\nName=Mine\nFile=PLUG_INS/Pendro\n");
  fs::remove(installed.folder / "eng.kvl");
  write(installed.folder / "eng.kvl", "[Menu]\n2013=1\n2014=My own menu\n2016=q\n");
  fs::remove(installed.folder / "sch.kvl");
  fs::remove(installed.folder / "PLUG_INS/Amorel");
  fs::create_symlink(installed.root.path() / "gone/Amorel", installed.folder / "PLUG_INS/Amorel");
  std::string user_files = read(list) + read(installed.folder / "eng.kvl");

  RunResult r = installed.run("uzq");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(read(list) + read(installed.folder / "eng.kvl"), user_files);
  EXPECT_FALSE(fs::is_symlink(installed.folder / "eng.kvl"));
  EXPECT_EQ(fs::read_symlink(installed.folder / "sch.kvl"), fs::canonical(installed.prefix / "share/kelvra/sch.kvl"));
  EXPECT_EQ(fs::read_symlink(installed.folder / "PLUG_INS/Amorel"),
            fs::canonical(installed.prefix / "lib/kelvra/PLUG_INS/Amorel"));
  EXPECT_EQ(read(installed.folder / "kvlg.kvi"), "10002");
  // Straight to the user's menu in the saved language, and their plug-in listed.
  EXPECT_EQ(r.output, staged_output(installed.folder, "uzq"));
  EXPECT_NE(r.output.find("My own menu"), std::string::npos);
  EXPECT_NE(r.output.find("D: Mine"), std::string::npos);
}

struct FolderCase {
  const char* name;
  const char* xdg_data_home;  // nullptr: unset; "@": an absolute folder of the test's
  const char* folder;         // the prepared folder, below the test's root
};

class DataFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(DataFolder, FollowsTheXdgRule) {
  const FolderCase& c = GetParam();
  Installed installed;
  fs::path absolute = installed.root.path() / "my data";
  if (c.xdg_data_home)
    setenv("XDG_DATA_HOME", std::string(c.xdg_data_home) == "@" ? absolute.c_str() : c.xdg_data_home, 1);
  installed.run("");
  unsetenv("XDG_DATA_HOME");
  EXPECT_TRUE(fs::exists(installed.root.path() / c.folder / "PLUG_INS/cpi.kvi"));
  EXPECT_TRUE(fs::is_empty(installed.start.path()));
}

const FolderCase folder_cases[] = {
    {"Unset", nullptr, "home dir/.local/share/kelvra"},
    {"Absolute", "@", "my data/kelvra"},
    {"RelativeIsIgnored", "rel data", "home dir/.local/share/kelvra"},
    {"EmptyIsIgnored", "", "home dir/.local/share/kelvra"},
};
INSTANTIATE_TEST_SUITE_P(Cases, DataFolder, testing::ValuesIn(folder_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DocumentCase {
  const char* name;
  const char* argument;  // "@" stands for the start folder
};

class DocumentArgument : public testing::TestWithParam<DocumentCase> {};

TEST_P(DocumentArgument, IsFoundFromWhereTheUserStarts) {
  Installed installed;
  for (const char* name : {"kvlg.kvi", "dmag.kvi", "mtip.kvi"})
    write(installed.folder / name, name == std::string("kvlg.kvi") ? "10002" : "");
  const std::string document = "[Info]\nID=7\nVersion=3\nLanguage=Deutsch\nCopyright=Someone\n";
  installed.start.write("my lessons/lesson one.kvd", document);
  std::string argument = GetParam().argument;
  if (argument.rfind('@', 0) == 0) argument.replace(0, 1, installed.start.path().string());

  RunResult r = installed.run("lq", {argument});
  EXPECT_EQ(r.output, staged_output(installed.folder, "lq", {installed.start.file("my lessons/lesson one.kvd")}));
  EXPECT_NE(r.output.find("Deutsch"), std::string::npos);
}

const DocumentCase document_cases[] = {
    {"RelativeWithBlanks", "my lessons/lesson one.kvd"},
    {"RelativeFromDot", "./my lessons/../my lessons/lesson one.kvd"},
    {"Absolute", "@/my lessons/lesson one.kvd"},
};
INSTANTIATE_TEST_SUITE_P(Cases, DocumentArgument, testing::ValuesIn(document_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentArgument, ADashIsADocumentAndEmptyOrTwoArgumentsAreNone) {
  Installed installed;
  for (const char* name : {"kvlg.kvi", "dmag.kvi", "mtip.kvi"})
    write(installed.folder / name, name == std::string("kvlg.kvi") ? "10002" : "");
  installed.start.write("-lesson.kvd", "[Info]\nLanguage=Deutsch\n");
  EXPECT_NE(installed.run("lq", {"-lesson.kvd"}).output.find("Deutsch"), std::string::npos);
  std::string menu_only = staged_output(installed.folder, "q");
  EXPECT_EQ(installed.run("q", {""}).output, menu_only);
  EXPECT_EQ(installed.run("q", {"-lesson.kvd", "-lesson.kvd"}).output, menu_only);
}

struct PlugInCase {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

class PlugInOption : public testing::TestWithParam<PlugInCase> {};

TEST_P(PlugInOption, RefusesWhatIsNotAnInstalledPlugIn) {
  Installed installed;
  RunResult r = installed.run_with_errors(GetParam().args);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.output, std::string("kelvra: ") + GetParam().message + "\n");
  EXPECT_FALSE(fs::exists(installed.folder));
}

const PlugInCase plugin_cases[] = {
    {"NoName", {"--plug-in"}, "--plug-in takes the name of one plug-in"},
    {"TwoNames", {"--plug-in", "Pendro", "Amorel"}, "--plug-in takes the name of one plug-in"},
    {"Unknown", {"--plug-in", "Foo"}, "there is no plug-in called Foo"},
    {"OutOfItsFolder", {"--plug-in", "../kelvra"}, "there is no plug-in called ../kelvra"},
    {"Empty", {"--plug-in", ""}, "there is no plug-in called "},
};
INSTANTIATE_TEST_SUITE_P(Cases, PlugInOption, testing::ValuesIn(plugin_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Launcher, WithoutAHomeFolderSaysSoAndStartsNothing) {
  Installed installed;
  unsetenv("HOME");
  RunResult r = installed.run_with_errors({});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.output, "kelvra: HOME is not set to a folder, so there is no folder for Kelvra's files\n");
}

}  // namespace
