#pragma once
// Layout routines that every console screen uses.

#include <initializer_list>

// A text of a screen and the line breaks that follow it.
struct TextLine {
  int number;
  int breaks;
};

// `count` line feeds and then one blank of indent; nothing for 0 or less.
void new_lines(int count);

// `count` dashes and no line feed; nothing for 0 or less.
void dash_line(int count);

// A cleared screen with two texts of `section`, the second two lines below
// the first.
void text_screen(int language, const char* section, int first, int second);

// Prints the texts of `section` in order, each followed by its line breaks.
void print_texts(int language, const char* section, std::initializer_list<TextLine> lines);

// Clears the screen and draws the main menu from section "Menu".
void show_main_menu(int language);

// The alert sound; 1 when it was played, else 0.
int play_alert();

// Clears the screen (the command processor's "cls").
void clear_screen();

// The command processor's "pause": its prompt, one key.
void pause_screen();

// Waits for one key and returns it lowered, as every screen reads keys.
int read_key();
