// Random numbers (key b), run as a user runs them.

#include "support/kelvra_pty.h"
#include "support/kelvra_run.h"

#include <gtest/gtest.h>

namespace {

// Each text is its own number in angle brackets, so wording changes in the
// real text files do not matter here.
const char texts[] =
    "[Menu]\n2013=0\n2014=M\n2015=1\n"
    "[Prim]\n3020=<3020>\n3021=<3021>\n"
    "[Rand]\n3037=<3037>\n3038=<3038>\n3039=<3039>\n3040=<3040>\n3041=<3041>\n3042=<3042>\n"
    "3043=<3043>\n"
    "[Input]\n4001=<4001>\n4002=<4002>\n4003=<4003>\n4008=<4008>\n";

const std::string menu = main_menu_screen("M", 1, {});
const std::string questions = cls + "\n <3037>\n\n <3038>\n\n <3020>\n\n <3021>\n\n <3039>";

struct RandomFolder : KelvraFolder {
  RandomFolder() : KelvraFolder(Options{false, "10002", true}) {
    write("kvg.kvl", "[Slct]\n2012=?\n");
    write("eng.kvl", texts);
  }
};

std::string results(int low, int high, int count, const std::string& numbers) {
  return menu + "\n <3040>\n\n <3041> " + std::to_string(low) + "\t<3042> " + std::to_string(high) +
         "\t<3043> " + std::to_string(count) + "\t\n\n " + numbers + "\n ";
}

TEST(Random, OneValueRangeGivesThatValue) {
  RandomFolder folder;
  RunResult r = folder.run("b5\n5\n3\nq");
  EXPECT_EQ(r.output, colours_on + menu + questions + results(5, 5, 3, "5,5,5,") + leave);
}

TEST(Random, EightALineAndTheSequenceGoesOnAcrossUses) {
  // The first numbers of the source seeded with 1, then the next ones.
  RandomFolder folder;
  RunResult r = folder.run("b0\n32767\n16\nb0\n32767\n4\nq");
  std::string first =
      "41,18467,6334,26500,19169,15724,11478,29358,\n "
      "26962,24464,5705,28145,23281,16827,9961,491,\n ";
  EXPECT_EQ(r.output, colours_on + menu + questions + results(0, 32767, 16, first) + questions +
                          results(0, 32767, 4, "2995,11942,4827,5436,") + leave);
}

TEST(Random, TwoRunsWithTheSameInputsPrintTheSameNumbers) {
  RandomFolder folder;
  std::string input = "b100\n200\n300\nq";
  RunResult first = folder.run(input);
  EXPECT_EQ(first.output, folder.run(input).output);
  // 300 numbers, each within the range.
  std::string list = first.output.substr(first.output.rfind("\t\n\n ") + 4);
  if (std::size_t end = list.find(leave); end != std::string::npos) list.resize(end);
  int numbers = 0;
  for (std::size_t at = 0; (at = list.find_first_of("0123456789", at)) != std::string::npos;) {
    std::size_t end = list.find(',', at);
    int value = std::stoi(list.substr(at, end - at));
    EXPECT_GE(value, 100);
    EXPECT_LE(value, 200);
    ++numbers;
    at = end;
  }
  EXPECT_EQ(numbers, 300);
}

TEST(Random, HighBoundAbove32767ShowsTheRangeOnlyWhenLowIsAboveZero) {
  RandomFolder folder;
  const std::string bounds = "<4002>\n\n <4003>\n\n <3041>1\t<3042>32767";
  RunResult r = folder.run("b1\n32768\n1\n1\nb0\n32768\n0\n1\nq");
  std::string again = "\n\n <4008>";
  EXPECT_EQ(r.output, colours_on + menu + cls + "\n <3037>\n\n <3038>\n\n <3020>\n\n <3021>\a" + cls + "\n " +
                          bounds + again + "\n\n <3039>" + results(1, 1, 1, "1,") + cls +
                          "\n <3037>\n\n <3038>\n\n <3020>\n\n <3021>\a" + cls + "\n " + again +
                          "\n\n <3039>" + results(0, 0, 1, "0,") + leave);
}

// At a terminal, numbers typed (or pasted) right behind the command key
// arrive while the keys are still read one by one: they are the command's
// lines all the same, and they are echoed as they are taken.
TEST(Random, LinesTypedAheadOfTheCommandKeyAreTakenAndEchoed) {
  RandomFolder folder;
  PtyRun tty(folder.path(), "'" + staged_kelvra() + "'");
  const std::string tty_menu = cls + "\r\n M\r\n --\r\n ";
  ASSERT_TRUE(tty.read_until(tty_menu));
  tty.take();
  tty.send("b5\r5\r3\r");
  const std::string screen = cls + "\r\n <3037>\r\n\r\n <3038>\r\n\r\n <3020>5\r\n\r\n\r\n <3021>5\r\n" +
                             "\r\n\r\n <3039>3\r\n" + tty_menu + "\r\n <3040>\r\n\r\n <3041> 5\t<3042> 5\t" +
                             "<3043> 3\t\r\n\r\n 5,5,5,\r\n ";
  EXPECT_TRUE(tty.read_until(screen));
  EXPECT_EQ(tty.take(), screen);
  tty.send("q");
  EXPECT_EQ(tty.wait(), 0);
}

}  // namespace
