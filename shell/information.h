#pragma once
// The screens around the commands: update reminder, tips, document screen,
// About, help, links and the advert line.

// Shows the update reminder when it is due and not switched off.
void update_reminder(int release_day, int release_month, int release_year, int language);

// Shows the tips unless they are switched off.
void show_tips(int language);

// The screen for a document named as the only argument; 0 when there is
// none, 1 when the user leaves it with l.
int open_document_screen(int argc, char** argv, int language);

// The About screen (main-menu key w).
void show_about(const char* version, int language);

// Opens the help file; 1 when it opened, 0 when the help texts were shown.
int show_help(int language);

// The advert line under the main menu, while it is still current.
void advert_check();
