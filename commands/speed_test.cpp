#include "commands/commands.h"

void cmd_speed_test(int) {}
