// The installed launcher: the user's working folder it prepares, what it
// keeps there, and the arguments it hands on.

#include "install/installed.h"

#include <gtest/gtest.h>

#include "kelvra_plugin_names.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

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

// A plug-in the user adds in the first slot after the shipped ones, and its
// line on the plug-in screen.
const std::size_t users_slot = std::size(kelvra_plugin_names) + 1;
const std::string users_plugin = "[" + std::to_string(users_slot) + "]\nName=Mine\nFile=PLUG_INS/Pendro\n";
const std::string users_plugin_shown = std::string(1, static_cast<char>('A' + users_slot - 1)) + ": Mine";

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
  for (const char* name : kelvra_plugin_names)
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
  write(list, read(list) + users_plugin);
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
  EXPECT_EQ(fs::read_symlink(installed.folder / "sch.kvl"),
            fs::canonical(installed.prefix / "share/kelvra/sch.kvl"));
  EXPECT_EQ(fs::read_symlink(installed.folder / "PLUG_INS/Amorel"),
            fs::canonical(installed.prefix / "lib/kelvra/PLUG_INS/Amorel"));
  EXPECT_EQ(read(installed.folder / "kvlg.kvi"), "10002");
  // Straight to the user's menu in the saved language, and their plug-in listed.
  EXPECT_EQ(r.output, staged_output(installed.folder, "uzq"));
  EXPECT_NE(r.output.find("My own menu"), std::string::npos);
  EXPECT_NE(r.output.find(users_plugin_shown), std::string::npos);
}

struct FolderCase {
  const char* name;
  const char* xdg_state_home;  // nullptr: unset; "@": an absolute folder of the test's
  const char* folder;          // the prepared folder, below the test's root
};

class DataFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(DataFolder, FollowsTheXdgRule) {
  const FolderCase& c = GetParam();
  Installed installed;
  fs::path absolute = installed.root.path() / "my data";
  if (c.xdg_state_home)
    setenv("XDG_STATE_HOME", std::string(c.xdg_state_home) == "@" ? absolute.c_str() : c.xdg_state_home, 1);
  installed.run("");
  EXPECT_TRUE(fs::exists(installed.root.path() / c.folder / "PLUG_INS/cpi.kvi"));
  EXPECT_TRUE(fs::is_empty(installed.start.path()));
}

const FolderCase folder_cases[] = {
    {"Unset", nullptr, "home dir/.local/state/kelvra"},
    {"Absolute", "@", "my data/kelvra"},
    {"RelativeIsIgnored", "rel data", "home dir/.local/state/kelvra"},
    {"EmptyIsIgnored", "", "home dir/.local/state/kelvra"},
};
INSTANTIATE_TEST_SUITE_P(Cases, DataFolder, testing::ValuesIn(folder_cases),
                         [](const auto& test) { return std::string(test.param.name); });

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
  EXPECT_EQ(r.output,
            staged_output(installed.folder, "lq", {installed.start.file("my lessons/lesson one.kvd")}));
  EXPECT_NE(r.output.find("Deutsch"), std::string::npos);
}

const DocumentCase document_cases[] = {
    {"RelativeWithBlanks", "my lessons/lesson one.kvd"},
    {"RelativeFromDot", "./my lessons/../my lessons/lesson one.kvd"},
    {"Absolute", "@/my lessons/lesson one.kvd"},
};
INSTANTIATE_TEST_SUITE_P(Cases, DocumentArgument, testing::ValuesIn(document_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DocumentArgument, ADashedNameAfterDashesIsADocumentAndEmptyOrTwoArgumentsAreNone) {
  Installed installed;
  for (const char* name : {"kvlg.kvi", "dmag.kvi", "mtip.kvi"})
    write(installed.folder / name, name == std::string("kvlg.kvi") ? "10002" : "");
  installed.start.write("-lesson.kvd", "[Info]\nLanguage=Deutsch\n");
  EXPECT_NE(installed.run("lq", {"--", "-lesson.kvd"}).output.find("Deutsch"), std::string::npos);
  std::string menu_only = staged_output(installed.folder, "q");
  EXPECT_EQ(installed.run("q", {""}).output, menu_only);
  EXPECT_EQ(installed.run("q", {"--", "-lesson.kvd", "-lesson.kvd"}).output, menu_only);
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
                         [](const auto& test) { return std::string(test.param.name); });

struct LauncherOptionCase {
  const char* name;
  std::vector<std::string> args;
  int exit_code;
  const char* output_starts;  // standard output and error together
};

class LauncherOption : public testing::TestWithParam<LauncherOptionCase> {};

TEST_P(LauncherOption, IsAnsweredWithoutPreparingTheFolder) {
  const LauncherOptionCase& c = GetParam();
  Installed installed;
  RunResult r = installed.run_with_errors(c.args);
  EXPECT_EQ(r.exit_code, c.exit_code);
  EXPECT_EQ(r.output.substr(0, std::string(c.output_starts).size()), c.output_starts) << r.output;
  EXPECT_FALSE(fs::exists(installed.folder));
}

const LauncherOptionCase launcher_option_cases[] = {
    {"Help", {"--help"}, 0, "Usage: kelvra [DOCUMENT]\n"},
    {"Version", {"--version"}, 0, "Kelvra 13.1 SP2"},
    {"Unknown", {"-x"}, 2, "kelvra: unknown option -x\n"},
    {"UnknownAfterADocument", {"lesson.kvd", "--hepl"}, 2, "kelvra: unknown option --hepl\n"},
    {"PlugInOptionNotFirst", {"lesson.kvd", "--plug-in", "Pendro"}, 2, "kelvra: unknown option --plug-in\n"},
};
INSTANTIATE_TEST_SUITE_P(Cases, LauncherOption, testing::ValuesIn(launcher_option_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(LauncherOption, HelpSaysWhereTheFilesAre) {
  Installed installed;
  for (const char* option : {"--help", "-h"}) {
    std::string help = installed.run_with_errors({option}).output;
    for (const fs::path& folder : {fs::canonical(installed.prefix / "share/kelvra"),
                                   fs::canonical(installed.prefix / "lib/kelvra"), installed.folder})
      EXPECT_NE(help.find(folder.string()), std::string::npos)
          << folder << " in " << help << " of " << option;
  }
}

// The plug-in list names what is installed: the console alone lists none, and
// a plug-in installed later is added once, beside what the user listed.
TEST(Launcher, ThePlugInListNamesTheInstalledPlugIns) {
  Installed installed;
  fs::path programs = installed.prefix / "lib/kelvra/PLUG_INS";
  fs::path aside = installed.root.path() / "aside";
  fs::rename(programs, aside);
  fs::create_directory(programs);
  RunResult r = installed.run("sdlauzq");
  EXPECT_NE(r.output.find(" No plug-ins"), std::string::npos) << r.output;
  fs::path list = installed.folder / "PLUG_INS/cpi.kvi";
  EXPECT_EQ(read(list), "");

  write(list, "[4]\nName=Mine\nFile=PLUG_INS/Pendro\n");
  fs::rename(aside / "Amorel", programs / "Amorel");
  fs::rename(aside / "Pendro", programs / "Pendro");
  installed.run("q");
  installed.run("q");
  EXPECT_EQ(read(list), "[4]\nName=Mine\nFile=PLUG_INS/Pendro\n[1]\nName=Amorel\nFile=PLUG_INS/Amorel\n");
}

struct OldFolderCase {
  const char* name;
  bool xdg_data_home;  // set to an absolute folder, else ~/.local/share
  bool also_data;      // the old folder was the data folder of an install there as well
};

class OldFolder : public testing::TestWithParam<OldFolderCase> {};

TEST_P(OldFolder, IsMovedOnceWithTheUsersFiles) {
  const OldFolderCase& c = GetParam();
  Installed installed;
  fs::path old =
      c.xdg_data_home ? installed.root.path() / "old data/kelvra" : installed.home / ".local/share/kelvra";
  if (c.xdg_data_home) setenv("XDG_DATA_HOME", old.parent_path().c_str(), 1);
  const std::string list = "[1]\nName=Mine\nFile=PLUG_INS/Pendro\n";
  write(old / "kvlg.kvi", "10002");
  write(old / "mtip.kvi", "");
  write(old / "rec.aml", "records");
  write(old / "PLUG_INS/cpi.kvi", list);
  fs::create_symlink(installed.prefix / "lib/kelvra/PLUG_INS/Pendro", old / "PLUG_INS/Pendro");
  if (c.also_data)
    write(old / "kvg.kvl", "[Advs]\n");
  else
    fs::create_symlink(installed.prefix / "share/kelvra/kvg.kvl", old / "kvg.kvl");

  installed.run("aq");  // the reminder goes on, the tips were off
  EXPECT_EQ(read(installed.folder / "kvlg.kvi") + read(installed.folder / "rec.aml"), "10002records");
  EXPECT_TRUE(fs::exists(installed.folder / "mtip.kvi"));
  EXPECT_EQ(read(installed.folder / "PLUG_INS/cpi.kvi").substr(0, list.size()), list);
  if (c.also_data) {
    EXPECT_EQ(read(old / "kvg.kvl"), "[Advs]\n");
    EXPECT_FALSE(fs::exists(old / "PLUG_INS"));
    EXPECT_FALSE(fs::exists(old / "kvlg.kvi"));
  } else {
    EXPECT_FALSE(fs::exists(old));
  }
  // Once: what stands in the old place later is left there.
  write(old / "kvlg.kvi", "10001");
  installed.run("q");
  EXPECT_EQ(read(old / "kvlg.kvi") + read(installed.folder / "kvlg.kvi"), "1000110002");
}

const OldFolderCase old_folder_cases[] = {
    {"WorkingFolder", false, false},
    {"FromXdgDataHome", true, false},
    {"AlsoTheDataFolder", false, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, OldFolder, testing::ValuesIn(old_folder_cases),
                         [](const auto& test) { return std::string(test.param.name); });

// Files below a folder, by their paths from it.
std::string files_below(const fs::path& folder) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    paths.push_back(fs::relative(entry.path(), folder).string());
  std::sort(paths.begin(), paths.end());
  std::string out;
  for (const auto& path : paths) out += path + "\n";
  return out;
}

TEST(HomeInstall, KeepsTheUsersFilesApartThroughAReinstallAndUninstallsToNothing) {
  Installed installed(true);
  std::string shipped = files_below(installed.prefix / "share/kelvra");
  installed.run(first_start);
  fs::path list = installed.folder / "PLUG_INS/cpi.kvi";
  write(list, read(list) + users_plugin);
  installed.install();
  RunResult r = installed.run("uzq");
  EXPECT_NE(r.output.find(users_plugin_shown), std::string::npos);
  EXPECT_EQ(files_below(installed.prefix / "share/kelvra"), shipped);
  EXPECT_EQ(read(installed.folder / "kvlg.kvi"), "10002");
  // Debian's own files (changelog, copyright, lintian overrides) are the package's alone.
  for (const char* debian : {"share/doc", "share/lintian"})
    EXPECT_FALSE(fs::exists(installed.prefix / debian)) << debian;

  installed.uninstall();
  std::istringstream left(files_below(installed.prefix));
  for (std::string path; std::getline(left, path);)
    EXPECT_EQ(path.rfind("state", 0), 0u) << path << " is left after the uninstall";
  EXPECT_EQ(read(installed.folder / "kvlg.kvi"), "10002");  // the user's own files stay
}

TEST(HomeInstall, UninstallKeepsTheFoldersThatWereThereBefore) {
  Installed installed(true, {"bin", "lib", "share/man/man1", "share/applications"});
  write(installed.prefix / "bin/mine", "#!/bin/sh\n");
  installed.install();
  installed.uninstall();
  EXPECT_EQ(files_below(installed.prefix),
            "bin\nbin/mine\nlib\nshare\nshare/applications\nshare/man\nshare/man/man1\n");
}

TEST(Launcher, WithoutAHomeFolderSaysSoAndStartsNothing) {
  Installed installed;
  unsetenv("HOME");
  RunResult r = installed.run_with_errors({});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.output, "kelvra: HOME is not set to a folder, so there is no folder for Kelvra's files\n");
}

}  // namespace
