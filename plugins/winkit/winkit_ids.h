#pragma once
// Resource ids of the kit's own resources, kept clear of the plug-ins' ids.
// Macros, as the resource compiler reads this header too.

#define IDD_WINKIT_BOX 0xF000
// The ids a system message box gives its text and icon.
#define IDC_WINKIT_BOX_TEXT 0xFFFF
#define IDC_WINKIT_BOX_ICON 20
