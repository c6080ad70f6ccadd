// The console layer: conversion at the edge, how typed input is split, and
// what it keeps of the screen for a redraw.

#include "platform/console.h"
#include "platform/console_device.h"
#include "platform/encoding.h"
#include "support/screen_text.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Encoding, ACharacterSplitAcrossWritesComesOutWhole) {
  auto enc = TextEncoding::open("UTF-8", "CP936");
  ASSERT_TRUE(enc);
  std::string out;
  enc->convert("a\xd6", out);  // first byte of 重
  EXPECT_EQ(out, "a");
  enc->convert("\xd8z", out);
  EXPECT_EQ(out, "a重z");
}

TEST(Encoding, BytesThatAreNoCharacterBecomeQuestionMarks) {
  auto enc = TextEncoding::open("CP936", "UTF-8");
  ASSERT_TRUE(enc);
  EXPECT_EQ(enc->convert_all("x\xffy"), "x?y");
  EXPECT_EQ(enc->convert_all("中文"), "\xd6\xd0\xce\xc4");
  EXPECT_EQ(enc->convert_all("tail\xe4"), "tail?");  // cut in the middle
}

TEST(Encoding, AWholeStringLeavesTheStreamsHalfCharacterAlone) {
  auto enc = TextEncoding::open("UTF-8", "CP936");
  ASSERT_TRUE(enc);
  std::string out;
  enc->convert("a\xd6", out);  // first byte of 重, waiting for the second
  EXPECT_EQ(enc->convert_all("kvlg.kvi"), "kvlg.kvi");
  enc->convert("\xd8", out);
  EXPECT_EQ(out, "a重");
}

#ifdef _WIN32
// What the Windows console reads comes as UTF-16: a character CP936 has not
// is one "?", and what follows it stays whole.
TEST(Encoding, AWideCharacterThatIsNoCP936CharacterIsOneQuestionMark) {
  auto enc = TextEncoding::open("CP936", "UTF-16LE");
  ASSERT_TRUE(enc);
  const struct {
    std::u16string in;
    const char* out;
  } cases[] = {
      {u"\uD55Cab", "?ab"},                          // 한
      {u"\U0001F600ab", "?ab"},                      // an emoji, a surrogate pair
      {{0xDC00, u'a', u'b'}, "?ab"},                 // a low surrogate alone
      {{0xD83D, u'a', u'b'}, "?ab"},                 // a high surrogate alone
      {{u'a', u'b', 0xD83D}, "ab?"},                 // cut in the middle of a pair
      {u"\u4E2D\uD55C\u6587", "\xd6\xd0?\xce\xc4"},  // 中한文
  };
  for (const auto& c : cases)
    EXPECT_EQ(enc->convert_all({reinterpret_cast<const char*>(c.in.data()), c.in.size() * 2}), c.out);
}
#endif

TEST(ConsoleInput, LinesLoseTheirLineEndWhateverItIs) {
  console_use_strings("12\r\n\nlast");
  EXPECT_EQ(con_read_line(), "12");
  EXPECT_EQ(con_read_line(), "");
  EXPECT_EQ(con_read_line(), "last");
}

TEST(ConsoleInput, LongLinesAreReadWhole) {
  std::string line(100000, '7');
  console_use_strings(line + "\n");
  EXPECT_EQ(con_read_line(), line);
}

TEST(ConsoleInput, AWordSkipsBlanksAndDropsTheRestOfItsLine) {
  console_use_strings("  \n\t first second\nnext line\nk");
  EXPECT_EQ(con_read_word(), "first");
  EXPECT_EQ(con_read_line(), "next line");
  EXPECT_EQ(con_getch(), 'k');
}

TEST(ConsoleInput, KeysFromAPipeAreSingleBytes) {
  console_use_strings("\x1b[A\r");
  for (int expected : {0x1b, int('['), int('A'), int('\r')}) EXPECT_EQ(con_getch(), expected);
}

TEST(ConsoleOutput, FormatsOfAnyLengthArePrintedWhole) {
  console_use_strings("");
  std::string big(2000, 'x');
  con_printf("%s|%d", big.c_str(), 42);
  EXPECT_EQ(console_take_output(), big + "|42");
}

// A redraw shows what was printed since the last clear; of a screen that
// never clears, its last 256 KiB from a line end on.
TEST(ConsoleOutput, ARedrawShowsTheScreenSinceTheLastClear) {
  setenv("TERM", "xterm", 1);  // whatever the tester's terminal, one that clears by escapes
  console_use_strings("");
  con_print("old screen");
  con_clear_screen();
  con_print("menu\n line");
  console_take_output();
  console_redraw();
  EXPECT_EQ(console_take_output(), cls + "menu\n line");

  con_clear_screen();
  std::string line(1000, 'x');
  line.back() = '\n';
  for (int i = 0; i < 300; ++i) con_print(line.c_str());  // 300 KB
  con_print("last");
  console_take_output();
  console_redraw();
  std::string again = console_take_output();
  EXPECT_LE(again.size(), cls.size() + std::size_t{256} * 1024);
  EXPECT_GT(again.size(), std::size_t{250} * 1024);
  EXPECT_EQ(again.substr(0, cls.size() + 1), cls + "\n");
  EXPECT_TRUE(again.ends_with(line + "last"));
}

}  // namespace
