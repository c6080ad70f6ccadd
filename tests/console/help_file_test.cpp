// The help file staged beside the program: a compiled help file that holds
// the English and Chinese pages.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string help_source(const std::string& name) {
  std::ifstream in(std::string(KELVRA_SOURCE_DIR) + "/data/help/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HelpFile, IsACompiledHelpFileWithEveryPage) {
  std::ifstream in(std::string(KELVRA_RUN_DIR) + "/help.chm", std::ios::binary);
  ASSERT_TRUE(in) << "help.chm is not staged";
  std::string chm{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(chm.substr(0, 4), "ITSF");
  for (const char* page :
       {"/index.html", "/english.html", "/plugins.html", "/chinese.html", "/chajian.html", "/toc.hhc"})
    EXPECT_NE(chm.find(page), std::string::npos) << page;
}

// The viewer opens the default topic whichever language Kelvra speaks, so
// that page starts both: a Chinese half and an English half, each linking
// its own language's pages.
TEST(HelpFile, OpensOnAStartPageForEachLanguage) {
  EXPECT_NE(help_source("help.hhp").find("\nDefault topic=index.html\n"), std::string::npos);
  std::string start = help_source("index.html");
  std::size_t english = start.find("<h1 lang=\"en\">");
  ASSERT_NE(english, std::string::npos);
  EXPECT_NE(start.find("<html lang=\"zh-CN\">"), std::string::npos);
  for (const char* page : {"chinese.html", "chajian.html"}) EXPECT_LT(start.find(page), english) << page;
  for (const char* page : {"english.html", "plugins.html"})
    EXPECT_NE(start.find(page, english), std::string::npos) << page;
}

}  // namespace
