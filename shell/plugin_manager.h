#pragma once
// The plug-in manager behind main-menu key u.

#include "shell/menu.h"

// The manager's screen; returns when the user goes back to the main menu.
MenuAction plugin_screen(int language);
