// Amorel's English on Windows is its Qt translation: each text of the
// resource script's English block is the translation of the Chinese text
// at its place.
#include "support/rc_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(AmorelWindowsTexts, EnglishResourcesAreTheTranslations) {
  const std::string script = rc_texts::read_file(KELVRA_SOURCE_DIR "/plugins/amorel/win32/amorel.rc");
  const auto known = rc_texts::translations(
      rc_texts::read_file(KELVRA_SOURCE_DIR "/plugins/translations/kelvra_plugins_eng.ts"));
  const auto pairs = rc_texts::pairs(script);
  ASSERT_GT(pairs.size(), 10u);
  for (const auto& [chinese, english] : pairs) {
    if (chinese == english) continue;  // the same in both, such as a caption that is a name
    bool translated = false;
    for (auto [at, end] = known.equal_range(chinese); at != end; ++at) translated |= at->second == english;
    EXPECT_TRUE(translated) << "\"" << chinese << "\" is not translated as \"" << english << "\"";
  }
}

}  // namespace
