// Chemora: the program is its main dialog; it ends when the dialog closes.
#include "plugins/chemora/win32/chemora_dlg_win32.h"
#include "plugins/winkit/winkit.h"

namespace {

class CChemoraApp {
public:
  // Runs the main dialog until it closes; false, so the program ends then.
  bool InitInstance() {
    winkit::start_program();
    CChemoraDlg dialog;
    winkit::run_dialog(dialog.Create());
    return false;
  }
};

CChemoraApp theApp;

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return theApp.InitInstance() ? 1 : 0; }
