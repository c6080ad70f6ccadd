// Files the program writes, found to be symbolic links: a user's own link to
// their own file is written through; a link planted by another, or one that
// leads to another's file or to nothing, is not, and the screens go on as
// they do for a file that cannot be written.

#include "support/kelvra_run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

enum class Link { own, to_anothers_file, anothers, to_nothing };

struct Case {
  const char* name;
  const char* file;  // what the program writes, made a link to "kept/<its name>"
  const char* input;
  std::string written;  // what the file it leads to then holds; "" when left as it was
  Link link;
  bool quiet_start = true;
  const char* date = "";
};

std::string staged_list() {
  std::ifstream in(fs::path(staged_run_folder()) / "PLUG_INS/cpi.kvi", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string list_input = "uyP\nkvg.kvl\ndzq";
const std::string added = "[4]\nName=P\nFile=kvg.kvl\n";

const Case cases[] = {
    {"saved_language_own_link", "kvlg.kvi", "esq", "10002", Link::own},
    {"saved_language_to_anothers_file", "kvlg.kvi", "esq", "", Link::to_anothers_file},
    {"saved_language_anothers_link", "kvlg.kvi", "esq", "", Link::anothers},
    {"plugin_list_own_link", "PLUG_INS/cpi.kvi", list_input.c_str(), staged_list() + added, Link::own},
    {"plugin_list_to_anothers_file", "PLUG_INS/cpi.kvi", list_input.c_str(), "", Link::to_anothers_file},
    {"plugin_list_anothers_link", "PLUG_INS/cpi.kvi", list_input.c_str(), "", Link::anothers},
    {"reminder_marker_to_nothing", "dmag.kvi", "dq", "", Link::to_nothing, false, "2006-03-01 12:00:00"},
    {"tips_marker_to_nothing", "mtip.kvi", "laq", "", Link::to_nothing, false},
};

constexpr uid_t other_user = 65534;

std::string owner_and_content(const fs::path& file) {
  struct stat info {};
  if (lstat(file.c_str(), &info) != 0) return "missing";
  std::ifstream in(file, std::ios::binary);
  return std::to_string(info.st_uid) + " " +
         std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WrittenLink : public testing::TestWithParam<Case> {};

TEST_P(WrittenLink, IsWrittenThroughOnlyWhenItAndItsFileAreOurOwn) {
  const Case& c = GetParam();
  if (c.link != Link::own && c.link != Link::to_nothing && geteuid() != 0)
    GTEST_SKIP() << "only root can make another's file";
  KelvraFolder folder(KelvraFolder::Options{true, "10001", true});
  if (!c.quiet_start) {
    fs::remove(folder.path() / "dmag.kvi");
    fs::remove(folder.path() / "mtip.kvi");
    folder.write(std::string(c.file) == "dmag.kvi" ? "mtip.kvi" : "dmag.kvi", "");
  }
  const fs::path link = folder.path() / c.file;
  const fs::path target = folder.path() / "kept" / link.filename();
  fs::create_directories(target.parent_path());
  if (c.link != Link::to_nothing) fs::rename(link, target);
  fs::remove(link);
  fs::create_symlink(target, link);
  if (c.link == Link::to_anothers_file) {
    ASSERT_EQ(lchown(target.c_str(), other_user, other_user), 0);
  }
  if (c.link == Link::anothers) {
    ASSERT_EQ(lchown(link.c_str(), other_user, other_user), 0);
  }
  const std::string before = owner_and_content(target);

  KelvraFolder::RunOptions setup;
  setup.date = c.date;
  RunResult r = folder.run(c.input, setup);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(fs::is_symlink(link));
  if (!c.written.empty()) {
    EXPECT_EQ(owner_and_content(target), std::to_string(geteuid()) + " " + c.written);
  } else {
    EXPECT_EQ(owner_and_content(target), before);
  }
  // The saved language that cannot be written: the alert and the pause, and
  // the old choice stays.
  if (std::string(c.file) == "kvlg.kvi") {
    bool alerted = r.output.find("\a" + cls + "Press any key") != std::string::npos;
    EXPECT_EQ(alerted, c.written.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WrittenLink, testing::ValuesIn(cases),
                         [](const auto& test) { return std::string(test.param.name); });

// The plug-in list's folder a link: written through only when the link and
// the folder it leads to are our own, as for a link to the file itself.
struct FolderCase {
  const char* name;
  Link link;
  bool written;
};

const FolderCase folder_cases[] = {
    {"own_link", Link::own, true},
    {"to_anothers_folder", Link::to_anothers_file, false},
    {"anothers_link", Link::anothers, false},
};

class PluginFolderLink : public testing::TestWithParam<FolderCase> {};

TEST_P(PluginFolderLink, IsWrittenThroughOnlyWhenItAndItsFolderAreOurOwn) {
  const FolderCase& c = GetParam();
  if (c.link != Link::own && geteuid() != 0) GTEST_SKIP() << "only root can make another's folder";
  KelvraFolder folder(KelvraFolder::Options{true, "10002", true});
  const fs::path link = folder.path() / "PLUG_INS";
  const fs::path target = folder.path() / "kept";
  fs::rename(link, target);
  fs::create_symlink(target, link);
  if (c.link == Link::to_anothers_file) {
    ASSERT_EQ(lchown(target.c_str(), other_user, other_user), 0);
  }
  if (c.link == Link::anothers) {
    ASSERT_EQ(lchown(link.c_str(), other_user, other_user), 0);
  }
  const std::string before = owner_and_content(target / "cpi.kvi");

  RunResult r = folder.run(list_input);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(fs::is_symlink(link));
  if (c.written) {
    EXPECT_EQ(owner_and_content(target / "cpi.kvi"), std::to_string(geteuid()) + " " + staged_list() + added);
  } else {
    EXPECT_EQ(owner_and_content(target / "cpi.kvi"), before);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"PLUG_INS", "dmag.kvi", "eng.kvl", "kept", "kvg.kvl",
                                                        "kvlg.kvi", "mtip.kvi", "sch.kvl"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PluginFolderLink, testing::ValuesIn(folder_cases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
