// Amorel: the program is its main dialog, run modally; it ends when the
// dialog closes.
#include "plugins/amorel/amorel_dlg.h"

#include "plugins/dialogkit/dialogkit.h"

namespace {

class CAmorelApp : public dialogkit::DialogApp {
public:
  CAmorelApp() : DialogApp("Amorel") {}

protected:
  bool InitInstance() override {
    CAmorelDlg dialog;
    dialog.exec();
    return false;
  }
};

CAmorelApp theApp;

}  // namespace

int main(int argc, char** argv) { return theApp.run(argc, argv); }
