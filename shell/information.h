#pragma once
// The screens around the commands: update reminder, tips, document screen,
// About, the links screen and the advert line.

#include <cstdio>

// The release date: the update reminder counts from its month and year,
// the advert line from its year.
struct ReleaseDate {
  int day, month, year;
};
inline constexpr ReleaseDate release_date{6, 1, 2005};

// Shows the update reminder when it is due (from the second month after the
// release month, or any later year) and "dmag.kvi" does not switch it off.
void update_reminder(int release_day, int release_month, int release_year, int language);

// Shows the tips unless "mtip.kvi" switches them off.
void show_tips(int language);

// The screen for a document named as the only argument; 0 when there is
// none, 1 when the user leaves it with l.
int open_document_screen(int argc, char** argv, int language);

// Prints the values of the document's section "Info".
void show_document_info(const char* file, int language);

// Lists the document's lines on a cleared screen.
void view_text_file(const char* file);

// Size of the line buffer of read_text_line.
inline constexpr int text_line_size = 260;

// Reads the next line (without its line end, "\r\n" or "\n") into `buffer`
// (text_line_size bytes). Returns 1 for a whole line or its last piece, 2 for
// a full buffer whose line goes on in the next call, 0 at the end.
int read_text_line(std::FILE* file, char* buffer);

// The About screen (main-menu key w).
void show_about(const char* version, int language);

// The advert line under the main menu, while it is still current.
void advert_check();

// Prints the advert text of `number` from "kvg.kvl" on a line of its own.
void show_advert(int number);
