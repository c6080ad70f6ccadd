#pragma once
// Amorel's resource and control ids, one list for the Qt dialog, the
// Windows dialog and its resource script. Macros, as the resource compiler
// reads this header too.

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_AMOREL_DIALOG 102
#define IDR_MAINFRAME 128
#define IDM_ABOUTBOX 0x0010

#define IDC_START 1000
#define IDC_CLEAR 1001
#define IDC_ABOUT 1002
#define IDC_YEAR1 1003
#define IDC_MONTH1 1004
#define IDC_DAY1 1005
#define IDC_YEAR2 1006
#define IDC_MONTH2 1007
#define IDC_DAY2 1008
#define IDC_RESULT 1015

// Strings of the Windows program beyond the dialogs' own texts.
#define IDS_QUIT_QUESTION 110
#define IDS_RECORD_FAILED 111
#define IDS_FULL_MARKS_TEXT 112
#define IDS_FULL_MARKS_CAPTION 113
