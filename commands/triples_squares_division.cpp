#include "commands/commands.h"

void cmd_pythagorean(int) {}
void cmd_magic_square(int) {}
void cmd_remainder(int) {}
