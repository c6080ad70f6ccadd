// Pendro: a window with the multiplication table from 1 * 1 to 9 * 9; the
// program ends when it closes.
#include "plugins/pendro/win32/table_window_win32.h"
#include "plugins/winkit/winkit.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  winkit::start_program();
  TableWindow form;
  winkit::run_dialog(form.Create());
  return 0;
}
