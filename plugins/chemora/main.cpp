// Chemora: an interactive periodic table of the elements.

#include "plugins/chemora/chemora_dlg.h"
#include "plugins/dialogkit/dialogkit.h"

namespace {

class CChemoraApp : public dialogkit::DialogApp {
public:
  CChemoraApp() : dialogkit::DialogApp("Chemora") {}

protected:
  // Runs the main dialog; the program ends when it closes.
  bool InitInstance() override {
    CChemoraDlg dlg;
    dlg.exec();
    return false;
  }
};

CChemoraApp theApp;

}  // namespace

int main(int argc, char** argv) { return theApp.run(argc, argv); }
