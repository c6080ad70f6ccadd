// The help file staged beside the program: a compiled help file that holds
// the English and Chinese pages.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(HelpFile, IsACompiledHelpFileWithEveryPage) {
  std::ifstream in(std::string(KELVRA_RUN_DIR) + "/help.chm", std::ios::binary);
  ASSERT_TRUE(in) << "help.chm is not staged";
  std::string chm{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(chm.substr(0, 4), "ITSF");
  for (const char* page : {"/index.html", "/english.html", "/plugins.html", "/chinese.html",
                           "/chajian.html", "/toc.hhc"})
    EXPECT_NE(chm.find(page), std::string::npos) << page;
}

}  // namespace
