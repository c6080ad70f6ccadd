#pragma once
// What the fuzz targets share: a check that stays on in every build type
// (assert is off in release builds) and ends the run where libFuzzer sees it.

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void fuzz_failed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
  std::abort();
}

#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : fuzz_failed(#condition, __FILE__, __LINE__))
