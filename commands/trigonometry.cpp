#include "commands/commands.h"

void cmd_trig_table(int) {}
