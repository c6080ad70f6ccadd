// Kelvra's entry: the start-up sequence, then the main menu for good.

#include "platform/console.h"
#include "shell/information.h"
#include "shell/language.h"
#include "shell/menu.h"
#include "shell/screen.h"

int main(int argc, char** argv) {
  if (!console_start()) {
    // The console cannot be set up: tell with the alert and a key. The
    // machine is never asked to restart for it.
    play_alert();
    con_getch();
    return 0;
  }
  set_console_colours("1", "7");
  int language = establish_language();
  update_reminder(6, 1, 2005, language);
  open_document_screen(argc, argv, language);
  language = establish_language();
  show_tips(language);
  run_menus(version_text, language);
}
