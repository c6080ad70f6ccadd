#pragma once
// setenv and unsetenv for the unit tests built for Windows, which has
// _putenv_s in their place (an empty value removes the variable).

#include <cstdlib>

inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && std::getenv(name)) return 0;
  return _putenv_s(name, value);
}

inline int unsetenv(const char* name) { return _putenv_s(name, ""); }
