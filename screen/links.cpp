#include "screen/links.h"

#include "platform/shell_open.h"
#include "screen/screen.h"

#include <iterator>

namespace {

// The addresses in the order of their targets, from link_web_site on.
constexpr const char* link_addresses[] = {links::web_site, links::author_mail, links::program_download,
                                          links::help_file};
static_assert(link_help_file - link_web_site + 1 == std::size(link_addresses));

}  // namespace

int open_link(int target) {
  if (target < link_web_site || target > link_help_file) return 0;
  return shell_open(link_addresses[target - link_web_site]) > 32 ? 1 : 0;
}

int show_help(int language) {
  if (open_link(link_help_file)) return 1;
  text_screen(language, "Help", 2032, 2033);
  new_lines(1);
  read_key();
  return 0;
}
