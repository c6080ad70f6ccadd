#include "screen/links.h"

#include "platform/shell_open.h"
#include "screen/screen.h"

int open_link(int target) {
  const char* address = nullptr;
  switch (target) {
    case link_web_site: address = links::web_site; break;
    case link_author_mail: address = links::author_mail; break;
    case link_program_download: address = links::program_download; break;
    case link_help_file: address = links::help_file; break;
    default: return 0;
  }
  return shell_open(address) > 32 ? 1 : 0;
}

int show_help(int language) {
  if (open_link(link_help_file)) return 1;
  text_screen(language, "Help", 2032, 2033);
  new_lines(1);
  read_key();
  return 0;
}
