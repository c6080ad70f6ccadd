#include "shell/information.h"

void update_reminder(int, int, int, int) {}

void show_tips(int) {}

int open_document_screen(int, char**, int) { return 0; }

void show_about(const char*, int) {}

int show_help(int) { return 0; }

void advert_check() {}
