#pragma once
// The language the console program saved, as every plug-in reads it at its
// start: shared by the Qt kit and the Win32 kit, so it holds neither.

namespace plugin_language {

// Language ids as the console program saves them.
inline constexpr int kChinese = 10001;
inline constexpr int kEnglish = 10002;

// The language saved for the console in the file `path` ("kvlg.kvi" in the
// working folder): its number as the console reads it, or 0 when the file
// is missing or holds no number.
int saved_language(const char* path);

}  // namespace plugin_language
