// The speed test (key y), run for real.

#include "support/kelvra_run.h"
#include "support/scoped_tmpdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

namespace {

TEST(SpeedTest, RealRunPrintsThreeScoresAndLeavesNoScratchFolder) {
  KelvraFolder folder(KelvraFolder::Options{false, "10002", true});
  folder.write("kvg.kvl", "[Slct]\n2012=?\n");
  std::string texts = "[Menu]\n2013=0\n2014=M\n2015=1\n[Test]\n";
  for (int n : {3027, 3028, 3029, 3030, 3031, 3032, 3033, 3034, 3079, 3081, 3083})
    texts += std::to_string(n) + "=<" + std::to_string(n) + ">\n";
  folder.write("eng.kvl", texts);
  TestFolder scratch;
  KelvraFolder::RunOptions slow;
  slow.timeout_seconds = 120;
  RunResult r = [&] {
    ScopedTmpdir tmpdir(scratch.path());
    return folder.run("yq", slow);
  }();

  const std::string menu = cls + "\n M\n --\n ";
  std::string head = colours_on + menu + cls + "\n <3027>\n " + std::string(50, '-') +
                     "\n <3028>\n\n <3029>\n\n 11*190909091" + menu + "\n <3079>\n\n <3030> ";
  std::string tail = "\n\n <3032>\n\n <3033>\n\n <3034>\n\n <3083>\n " + leave;
  ASSERT_GE(r.output.size(), head.size() + tail.size()) << r.output;
  EXPECT_EQ(r.output.substr(0, head.size()), head);
  EXPECT_EQ(r.output.substr(r.output.size() - tail.size()), tail);
  std::string middle = r.output.substr(head.size(), r.output.size() - head.size() - tail.size());
  std::smatch scores;
  ASSERT_TRUE(std::regex_match(middle, scores, std::regex("(\\d+)\t<3031>(\\d+)\n\n <3081> (\\d+)")))
      << middle;
  for (int i = 1; i <= 3; ++i) {
    int score = std::stoi(scores[i].str());
    EXPECT_GE(score, 0);
    EXPECT_LE(score, 10000);
  }
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

}  // namespace
