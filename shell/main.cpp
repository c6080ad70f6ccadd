// Kelvra's entry: the command-line options, the start-up sequence, then the
// main menu for good.

#include "platform/console.h"
#include "shell/information.h"
#include "shell/language.h"
#include "shell/menu.h"
#include "screen/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char usage[] =
    "Usage: kelvra [DOCUMENT]\n"
    "       kelvra --help | --version\n";

// Where the program runs and what of its surroundings it heeds.
#ifdef _WIN32
#define KELVRA_HELP_PLACE "in the console"
#define KELVRA_HELP_LIST "PLUG_INS\\cpi.kvi"
#define KELVRA_HELP_ENVIRONMENT "NO_COLOR (not empty) turns the colours off.\n"
#else
#define KELVRA_HELP_PLACE "in the terminal"
#define KELVRA_HELP_LIST "PLUG_INS/cpi.kvi"
#define KELVRA_HELP_ENVIRONMENT \
  "NO_COLOR (not empty) turns the colours off, TERM=dumb every escape sequence.\n"
#endif

const char help[] =
    "\n"
    "Kelvra is a toolbox of school mathematics " KELVRA_HELP_PLACE
    ", driven by single\n"
    "keys, with its texts in Simplified Chinese and English.\n"
    "\n"
    "  DOCUMENT    a Kelvra document (a file with a section [Info]) to show first\n"
    "  -h, --help  show this help and end\n"
    "  --version   show the version and the licence and end\n"
    "  --          what follows is a document, even when it starts with -\n"
    "\n"
    "Keys of the main menu (upper and lower case are the same):\n";

// After the keys of the main menu.
const char help_end[] =
    "Numbers and names are typed and ended with Enter.\n"
    "\n"
    "Kelvra reads and writes its files in the folder it is started in: the texts\n"
    "kvg.kvl, eng.kvl and sch.kvl, the help help.chm, the plug-in list\n" KELVRA_HELP_LIST
    ", and what it keeps: kvlg.kvi (the language), mtip.kvi and\n"
    "dmag.kvi (the tips and the update reminder switched off).\n" KELVRA_HELP_ENVIRONMENT;

// The keys of the main menu three a line, each in a column 27 wide.
std::string menu_key_lines() {
  constexpr std::size_t per_line = 3;
  constexpr std::size_t column = 27;
  std::string lines;
  std::size_t in_line = 0;
  for (const MenuKey& entry : menu_keys()) {
    std::string cell = std::string(1, entry.key) + " " + entry.help;
    if (in_line == 0) lines += "  ";
    if (++in_line < per_line) {
      cell.resize(std::max(cell.size(), column), ' ');
      lines += cell;
    } else {
      lines += cell + "\n";
      in_line = 0;
    }
  }
  if (in_line != 0) lines += "\n";
  return lines;
}

const char version[] = "Kelvra 13.1 SP2 (" KELVRA_PACKAGE_VERSION
                       ")\n"
                       "Copyright 2005-2026 the Kelvra developers\n"
                       "License: MIT <https://opensource.org/licenses/MIT>\n"
                       "This is free software: you may use, copy, change and share it.\n";

// Prints `text` to standard output; 0 when it got there, else 1.
int print_and_end(const char* text) {
  std::fputs(text, stdout);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

// Takes the options out of the arguments, leaving the document arguments.
// Returns -1 to go on, else the exit status for ending at once.
int take_options(int& argc, char** argv) {
  int kept = 1;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (options && std::strcmp(arg, "--") == 0) {
      options = false;
    } else if (options && arg[0] == '-' && arg[1] != '\0') {
      if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)
        return print_and_end(usage) | print_and_end((help + menu_key_lines() + help_end).c_str());
      if (std::strcmp(arg, "--version") == 0) return print_and_end(version);
      std::fprintf(stderr, "kelvra: unknown option %s\n%sTry 'kelvra --help' for more.\n", arg, usage);
      return 2;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  argv[kept] = nullptr;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (int status = take_options(argc, argv); status >= 0) return status;
  console_start();
  set_console_colours("1", "7");
  int language = establish_language();
  update_reminder(release_date.day, release_date.month, release_date.year, language);
  open_document_screen(argc, argv, language);
  language = establish_language();
  show_tips(language);
  run_menus(version_text, language);
}
