// Starting a program on Windows: what it is given of ours.

#include "platform/shell_open.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>

namespace {

// A reader of our output sees its end once we close it, not when a program
// we started ends: the program has none of our standard streams.
TEST(StartedProgram, KeepsNoneOfOurStandardStreams) {
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE reader, writer;
  ASSERT_TRUE(CreatePipe(&reader, &writer, &inheritable, 0));
  HANDLE saved = GetStdHandle(STD_OUTPUT_HANDLE);
  SetStdHandle(STD_OUTPUT_HANDLE, writer);
  int code = shell_start_program("idle_program.exe");  // waits 4 s
  SetStdHandle(STD_OUTPUT_HANDLE, saved);
  CloseHandle(writer);
  EXPECT_GT(code, 32);
  auto start = std::chrono::steady_clock::now();
  char byte;
  DWORD got = 0;
  EXPECT_FALSE(ReadFile(reader, &byte, 1, &got, nullptr));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  CloseHandle(reader);
}

}  // namespace
