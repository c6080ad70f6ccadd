#include "plugins/saved_language.h"

#include "platform/files.h"

#include <cstdio>
#include <cstdlib>

namespace plugin_language {

int saved_language(const char* path) {
  // As the console reads it: only a regular file (a named pipe would hold
  // the start-up for good), blanks skipped, a decimal number, the rest
  // ignored.
  FileHandle file = open_file_handle(path, "r");
  if (!file) return 0;
  char text[32] = {};
  std::size_t length = std::fread(text, 1, sizeof text - 1, file.get());
  text[length] = '\0';
  char* end = nullptr;
  long number = std::strtol(text, &end, 10);
  return end == text || number < 0 || number > 99999 ? 0 : static_cast<int>(number);
}

}  // namespace plugin_language
