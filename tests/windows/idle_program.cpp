// A program that only waits, for the tests of starting programs.

#include <windows.h>

int main() {
  Sleep(4000);
  return 0;
}
