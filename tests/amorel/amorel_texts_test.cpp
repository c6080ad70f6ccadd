// Amorel's English on Windows is its Qt translation: each text of the
// resource script's English block is the translation of the Chinese text
// at its place.
#include "support/rc_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(AmorelWindowsTexts, EnglishResourcesAreTheTranslations) {
  const auto pairs =
      rc_texts::pairs(rc_texts::read_file(KELVRA_SOURCE_DIR "/plugins/amorel/win32/amorel.rc"));
  ASSERT_GT(pairs.size(), 10u);
  EXPECT_EQ(rc_texts::mistranslated(
                pairs, rc_texts::read_file(KELVRA_SOURCE_DIR "/plugins/translations/kelvra_plugins_eng.ts")),
            std::vector<std::string>{});
}

}  // namespace
