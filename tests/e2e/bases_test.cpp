// Key h: a number in 35 bases, through the real program.

#include "e2e/numbered_texts.h"

#include <gtest/gtest.h>

namespace {

const std::string prompt = cls + "\n 3068\n\n 3020";

TEST(BaseConversion, LargestNumberFillsTheWholeTable) {
  NumberedTextsFolder folder;
  std::string table = numbered_menu +
                      "\n 3010 4294967295"
                      "\n\n 2:\t    11111111111111111111111111111111    3:\t    102002022201221111210"
                      "\n\n 4:\t    3333333333333333    5:\t    32244002423140"
                      "\n\n 6:\t    1550104015503    7:\t    211301422353"
                      "\n\n 8:\t    37777777777    9:\t    12068657453"
                      "\n\n 11:\t  1904440553  12:\t  9BA461593  13:\t  535A79888"
                      "\n\n 14:\t  2CA5B7463  15:\t  1A20DCD80  16:\t  FFFFFFFF"
                      "\n\n 17:\t  A7FFDA90  18:\t  704HE7G3  19:\t  4F5AFF65"
                      "\n\n 20:\t  3723AI4F  21:\t  281D55I3  22:\t  1FJ8B183"
                      "\n\n 23:\t  1606K7IB  24:\t  MB994AF  25:\t  HEK2MGK"
                      "\n\n 26:\t  DNCHBNL  27:\t  B28JPDL  28:\t  8PFGIH3"
                      "\n\n 29:\t  76BEIGF  30:\t  5QMCPQF  31:\t  4Q0JTO3"
                      "\n\n 32:\t  3VVVVVV  33:\t  3AOKQ93  34:\t  2QHXJLH"
                      "\n\n 35:\t  2BR45QA  36:\t  1Z141Z3  37:\t  1OYOZN6\n ";
  EXPECT_EQ(folder.screens("h4294967295\n"), numbered_run(prompt + table));
}

TEST(BaseConversion, ReaderRefusesWhatIsNoUnsigned32BitNumber) {
  NumberedTextsFolder folder;
  std::string refused = "\a\n 4002\n\n 4003\n\n 30410\t30424294967295\n\n 4008";
  std::string out = folder.screens("h4294967296\n-1\n5.\n");
  std::string expected_start =
      colours_on + numbered_menu + prompt + refused + refused + numbered_menu + "\n 3010 5";
  EXPECT_EQ(out.substr(0, expected_start.size()), expected_start);
}

}  // namespace
