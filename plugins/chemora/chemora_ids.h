// Resource and control ids of Chemora's dialogs: one list for the Qt dialog,
// the Windows resource script and the Windows dialog. Plain #defines, which
// the resource compiler reads too. The 120 element buttons take their ids
// from the layout table (chemora_layout.h), which places them by group.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_CHEMORA_DIALOG 102
#define IDS_SUBLIMES 103
#define IDR_MAINFRAME 128

// The About item of the window menu (a system command, low four bits clear).
#define IDM_ABOUTBOX 0x0010

// The detail fields, which show the element last clicked.
#define IDC_NUMBER 1002
#define IDC_ENGLISH_NAME 1003
#define IDC_CHINESE_NAME 1004
#define IDC_SYMBOL 1005
#define IDC_ATOMIC_WEIGHT 1007
#define IDC_SHELLS 1008
#define IDC_MELTING_POINT 1009
#define IDC_BOILING_POINT 1010
#define IDC_PINYIN 1040
