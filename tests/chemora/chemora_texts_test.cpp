// Chemora's English on Windows is its Qt translation: the dialogs are
// written once with each text as TEXT_OF("Chinese", "English"), and each
// English text is the translation of its Chinese one.
#include "support/rc_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(ChemoraWindowsTexts, EnglishResourcesAreTheTranslations) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const rc_texts::TextOf& text : rc_texts::text_of_calls(
           rc_texts::read_file(KELVRA_SOURCE_DIR "/plugins/chemora/win32/chemora_dialogs.rci"))) {
    // The element buttons show the element table's names and symbols; the
    // Windows tests hold them to the table in both languages.
    if (text.rest.find("\"Button\"") == std::string::npos) pairs.emplace_back(text.chinese, text.english);
  }
  // The caption, nine field labels, the two series, the About box's four
  // texts and the two strings.
  ASSERT_EQ(pairs.size(), 18u);
  EXPECT_EQ(rc_texts::mistranslated(
                pairs, rc_texts::read_file(KELVRA_SOURCE_DIR "/plugins/translations/kelvra_plugins_eng.ts")),
            std::vector<std::string>{});
}

}  // namespace
