// Which targets of the shell's open are addresses: the same rule on every
// system, so a plug-in list or link written on one opens alike on another.

#include "platform/shell_open.h"

#include <gtest/gtest.h>

namespace {

TEST(ShellAddress, ASchemeOfTwoOrMoreCharactersBeforeAColon) {
  const struct {
    const char* target;
    bool address;
  } cases[] = {
      {"https://example.org/a?b=c d", true},
      {"mailto:author@kelvra.org", true},
      {"ab:", true},
      {"a1+b.c-d:x", true},
      {"c:notes.txt", false},  // a drive
      {"C:\\Kelvra\\help.chm", false},
      {"notes.txt", false},
      {"", false},
      {":x", false},
      {"1ab:x", false},  // a scheme starts with a letter
      {"ab cd:x", false},
      {"a_b:x", false},
      {"?Plug_In", false},
      {"folder/ab:x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_address(c.target), c.address) << c.target;
}

}  // namespace
