// The command-line options: help, version and mistakes end at once, before
// any screen, with Linux's exit statuses; documents still open.

#include "shell/menu.h"
#include "support/kelvra_run.h"

#include <gtest/gtest.h>

namespace {

struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  int exit_code;
  const char* output_starts;  // standard output
  const char* errors;         // standard error, whole
};

class Options : public testing::TestWithParam<OptionCase> {};

const char unknown_x[] =
    "kelvra: unknown option -x\n"
    "Usage: kelvra [DOCUMENT]\n"
    "       kelvra --help | --version\n"
    "Try 'kelvra --help' for more.\n";

TEST_P(Options, EndWithTheirStatusAndTouchNoFile) {
  const OptionCase& c = GetParam();
  KelvraFolder folder(KelvraFolder::Options{true, nullptr, false});
  KelvraFolder::RunOptions run_options;
  run_options.args = c.args;
  run_options.stderr_file = "errors.txt";
  RunResult r = folder.run("sdlaq", run_options);
  EXPECT_EQ(r.exit_code, c.exit_code);
  EXPECT_EQ(r.output.substr(0, std::string(c.output_starts).size()), c.output_starts) << r.output;
  EXPECT_EQ(r.output.find('\x1b'), std::string::npos);
  EXPECT_EQ(folder.read("errors.txt"), c.errors);
  // No language was chosen, so nothing ran that would save one.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "kvlg.kvi"));
}

const OptionCase option_cases[] = {
    {"Help", {"--help"}, 0, "Usage: kelvra [DOCUMENT]\n       kelvra --help | --version\n\nKelvra is", ""},
    {"HelpAfterADocument", {"lesson.kvd", "--help"}, 0, "Usage: kelvra", ""},
    {"ShortHelp", {"-h"}, 0, "Usage: kelvra [DOCUMENT]\n       kelvra --help | --version\n\nKelvra is", ""},
    {"Version",
     {"--version"},
     0,
     "Kelvra 13.1 SP2 (" KELVRA_PACKAGE_VERSION ")\nCopyright 2005-2026 the Kelvra developers\n"
     "License: MIT",
     ""},
    {"UnknownShort", {"-x"}, 2, "", unknown_x},
    {"UnknownBeforeHelp", {"-x", "--help"}, 2, "", unknown_x},
    {"Misspelt",
     {"--hepl"},
     2,
     "",
     "kelvra: unknown option --hepl\nUsage: kelvra [DOCUMENT]\n"
     "       kelvra --help | --version\nTry 'kelvra --help' for more.\n"},
};
INSTANTIATE_TEST_SUITE_P(Cases, Options, testing::ValuesIn(option_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Options, HelpNamesEveryKeyOfTheMenu) {
  KelvraFolder folder;
  KelvraFolder::RunOptions run_options;
  run_options.args = {"--help"};
  std::string help = folder.run("", run_options).output;
  for (const MenuKey& entry : menu_keys())
    EXPECT_NE(help.find(std::string(1, entry.key) + " " + entry.help), std::string::npos) << entry.key;
}

struct DocumentCase {
  const char* name;
  std::vector<std::string> args;
};

class DocumentNames : public testing::TestWithParam<DocumentCase> {};

TEST_P(DocumentNames, OpenTheDocumentAsBefore) {
  KelvraFolder folder;
  folder.write("-lesson.kvd", "[Info]\nLanguage=Deutsch\n");
  folder.write("lesson.kvd", "[Info]\nLanguage=Deutsch\n");
  KelvraFolder::RunOptions run_options;
  run_options.args = GetParam().args;
  RunResult r = folder.run("lq", run_options);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.output.find("Deutsch"), std::string::npos);
}

const DocumentCase document_cases[] = {
    {"Plain", {"lesson.kvd"}},
    {"AfterDashes", {"--", "-lesson.kvd"}},
    {"ByItsPath", {"./-lesson.kvd"}},
};
INSTANTIATE_TEST_SUITE_P(Cases, DocumentNames, testing::ValuesIn(document_cases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
