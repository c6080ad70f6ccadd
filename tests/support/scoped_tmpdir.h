#pragma once
// TMPDIR pointed at a folder of the test for the lifetime of the object,
// then put back as it was (or unset again).

#include <cstdlib>
#include <string>

class ScopedTmpdir {
public:
  explicit ScopedTmpdir(const std::string& dir) {
    const char* old = std::getenv("TMPDIR");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("TMPDIR", dir.c_str(), 1);
  }
  ~ScopedTmpdir() { had_ ? setenv("TMPDIR", old_.c_str(), 1) : unsetenv("TMPDIR"); }
  ScopedTmpdir(const ScopedTmpdir&) = delete;
  ScopedTmpdir& operator=(const ScopedTmpdir&) = delete;

private:
  bool had_;
  std::string old_;
};
