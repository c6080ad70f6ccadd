#include "commands/commands.h"

void cmd_factorial(int) {}
