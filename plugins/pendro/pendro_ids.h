// Resource ids of Pendro: one list for the Qt window, the Windows resource
// script and the Windows window. Plain #defines, which the resource compiler
// reads too.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDS_CAPTION 102
#define IDS_CREDIT 103
#define IDR_MAINFRAME 128

// The credit line below the table.
#define IDC_LABEL1 1000

// The About item of the window menu (a system command, low four bits clear).
#define IDM_ABOUTBOX 0x0010
