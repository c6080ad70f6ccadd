// The main function of the plug-ins' Windows tests: a desktop of the
// process's own before any window, the common controls, then the tests.
#include "dialog_driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!dialog_driver::use_own_desktop()) {
    std::fprintf(stderr, "no desktop of our own\n");
    return 1;
  }
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  return RUN_ALL_TESTS();
}
