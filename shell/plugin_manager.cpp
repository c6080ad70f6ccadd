#include "shell/plugin_manager.h"

MenuAction plugin_screen(int) { return MenuAction::stay; }
