#include "commands/commands.h"

void cmd_base_conversion(int) {}
