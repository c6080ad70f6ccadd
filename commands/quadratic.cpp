#include "commands/commands.h"

void cmd_quadratic(int) {}
