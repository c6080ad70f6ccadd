// Pendro: a window with the multiplication table from 1 * 1 to 9 * 9.

#include <QApplication>

#include "plugins/dialogkit/dialogkit.h"
#include "plugins/pendro/table_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  dialogkit::use_saved_language(&app);
  TableWindow form;
  form.show();
  return app.exec();
}
