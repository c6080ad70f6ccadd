#include "commands/commands.h"

void cmd_statistics(int) {}
