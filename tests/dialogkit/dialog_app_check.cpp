// Runs a dialog application the way the plug-ins do and checks the start-up
// pattern: one application object named after the program, the main dialog
// run modally inside InitInstance, and exit code 0 once it has closed.
#include "plugins/dialogkit/dialogkit.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <cstdio>

namespace {

class ProbeApp : public dialogkit::DialogApp {
public:
  ProbeApp() : DialogApp("Probe") {}
  bool ran_modally = false;
  bool named = false;

protected:
  bool InitInstance() override {
    named =
        QApplication::applicationName() == QStringLiteral("Probe") && !QApplication::windowIcon().isNull();
    QDialog dialog;
    QTimer::singleShot(0, &dialog, [&] {
      ran_modally = dialog.isModal() && dialog.isVisible();
      dialog.reject();
    });
    dialog.exec();
    return false;
  }
};

ProbeApp probe;  // the one static application object

}  // namespace

int main(int argc, char** argv) {
  int code = probe.run(argc, argv);
  bool ok = code == 0 && probe.named && probe.ran_modally;
  std::printf("%s\n", ok ? "1 passed, 0 failed" : "0 passed, 1 failed");
  return ok ? 0 : 1;
}
