// A working folder (and plug-in folder) that may not be written in: the
// saved language, a new plug-in and the markers are not written, and
// nothing is lost.

#include "support/kelvra_run.h"
#include "support/read_only_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

// The staged texts; what each case leaves out is not there.
struct Case {
  const char* name;
  const char* saved_language;  // nullptr: none
  bool list = true;            // PLUG_INS/cpi.kvi present
  bool quiet_start = true;     // reminder and tips markers present
  std::string input;
  std::string date;
  std::function<void(const KelvraFolder&, const RunResult&)> check;
};

const std::string staged_list_entries = "A: Amorel B: Chemora C: Pendro ";

std::string read_staged(const std::string& name) {
  std::ifstream in(fs::path(staged_run_folder()) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const Case cases[] = {
    // The choice cannot be saved: the alert, a cleared screen and a pause,
    // then the selection again, until the input ends.
    {"language_not_saved_without_a_saved_file", nullptr, true, true, "sq", "",
     [](const KelvraFolder& folder, const RunResult& r) {
       EXPECT_NE(r.output.find("\a" + cls + pause_prompt + cls), std::string::npos);
       EXPECT_FALSE(fs::exists(folder.path() / "kvlg.kvi"));
     }},
    // Nothing beside the saved file can be made, and the file is never
    // written in place, where a kill would leave it empty: the alert, and
    // the old choice stays.
    {"language_not_saved_over_a_saved_file", "10001", true, true, "esq", "",
     [](const KelvraFolder& folder, const RunResult& r) {
       EXPECT_NE(r.output.find("\a" + cls + pause_prompt), std::string::npos);
       EXPECT_EQ(folder.read("kvlg.kvi"), "10001");
     }},
    // The same for the list: as ever the failed write is not reported.
    {"plugin_not_added_to_a_list", "10002", true, true, "uyP\nkvg.kvl\ndzq", "",
     [](const KelvraFolder& folder, const RunResult& r) {
       EXPECT_NE(r.output.find(staged_list_entries + "\n"), std::string::npos);
       EXPECT_EQ(r.output.find("D: P"), std::string::npos);
       EXPECT_EQ(folder.read("PLUG_INS/cpi.kvi"), read_staged("PLUG_INS/cpi.kvi"));
     }},
    // As the list's folder may not be written in, no list is made; as ever
    // the failed write is not reported, and the list stays empty.
    {"plugin_not_added_without_a_list", "10002", false, true, "uyP\nkvg.kvl\ndzq", "",
     [](const KelvraFolder& folder, const RunResult& r) {
       EXPECT_EQ(r.output.find("D: P"), std::string::npos);
       EXPECT_FALSE(fs::exists(folder.path() / "PLUG_INS/cpi.kvi"));
     }},
    // The reminder's d and the tips' l cannot make their markers: the keys act
    // as usual otherwise, and both screens come again at the next start.
    {"markers_not_made", "10002", true, false, "dlaq", "2006-03-01 12:00:00",
     [](const KelvraFolder& folder, const RunResult&) {
       EXPECT_FALSE(fs::exists(folder.path() / "dmag.kvi"));
       EXPECT_FALSE(fs::exists(folder.path() / "mtip.kvi"));
     }},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ReadOnly : public testing::TestWithParam<Case> {};

TEST_P(ReadOnly, FolderKeepsEverythingAndTheProgramGoesOn) {
  const Case& c = GetParam();
  KelvraFolder folder(KelvraFolder::Options{true, c.saved_language, c.quiet_start});
  if (!c.list) fs::remove(folder.path() / "PLUG_INS/cpi.kvi");
  KelvraFolder::RunOptions setup;
  setup.date = c.date;
  setup.wrapper = as_plain_user();
  RunResult r;
  {
    ReadOnlyFolder plugins(folder.path() / "PLUG_INS");
    ReadOnlyFolder working(folder.path());
    if (!working.holds() || !plugins.holds()) GTEST_SKIP() << "the folder cannot be made read-only";
    r = folder.run(c.input, setup);
  }
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(r.output.ends_with(leave));
  c.check(folder, r);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnly, testing::ValuesIn(cases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
