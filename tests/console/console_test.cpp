// The console layer: conversion at the edge and how typed input is split.

#include "platform/console.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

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

}  // namespace
