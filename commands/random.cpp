#include "commands/commands.h"

void cmd_random(int) {}
