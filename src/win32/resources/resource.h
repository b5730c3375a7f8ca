// Every resource id and control id of QUELMARIS.EXE, shared by the .rc files
// and the C++ code. Plain macros, since the resource compiler reads it too.
#ifndef QUELMARIS_RESOURCE_H
#define QUELMARIS_RESOURCE_H

// Icons; IDR_MAINFRAME is also the string "Quelmaris".
#define IDR_MAINFRAME 132
#define IDI_CAPTURE 133

// The built-in help's text, shown when there is no help file.
#define IDS_HELP 140

// Dialog templates.
#define IDD_APPT_ADD 107
#define IDD_SCHEDULER 108
#define IDD_OPTIONS 111
#define IDD_ABOUT 113
#define IDD_REMINDER 121
#define IDD_CAPTURE 124
#define IDD_APPT_ACTIONS 125
#define IDD_CLOSE_WINDOW 131
#define IDD_HELP 141
#define IDD_MISSED 142

// Controls without a program-given id.
#define IDC_STATIC (-1)

// System-menu commands of the main window: multiples of 16 below 0xF000.
#define IDM_OPTIONS 16
#define IDM_ABOUT 32
#define IDM_PICTURE 64
#define IDM_HELP 80
#define IDM_SCHEDULE 96
#define IDM_CAPTURE 112
#define IDM_EXPORT 128
#define IDM_IMPORT 144

// Display windows. The scheduler's month view and title row use 17 and 18 too,
// the capture dialog's preview 23.
#define IDC_MONTH 17
#define IDC_TITLE 18
#define IDC_CLOCK 20
#define IDC_PICTURE 21
#define IDC_CALENDAR 22
#define IDC_BMPWND 23

// Scheduler.
#define IDC_SCHED_PREVIOUS 3
#define IDC_SCHED_NEXT 4
#define IDC_SCHED_ADD 5
#define IDC_SCHED_LIST 1006
#define IDC_SCHED_TIME 1007
#define IDC_SCHED_CAPTION 1013
#define IDC_SCHED_OPEN 1016
#define IDC_SCHED_DELETE 1017

// Appointment sheet, "Add" page.
#define IDC_ADD_EVERY 1044
#define IDC_ADD_REPEAT 1045
#define IDC_ADD_UNIT 1046
#define IDC_ADD_TEXT 1048
#define IDC_ADD_WHEN 1051

// Appointment sheet, "Actions" page.
#define IDC_ADV_CLOSE_WINDOW 1013
#define IDC_ADV_WAV_FILE 1014
#define IDC_ADV_CONTINUOUS 1047
#define IDC_ADV_PROGRAM 1049
#define IDC_ADV_BROWSE_PROGRAM 1052
#define IDC_ADV_ARGUMENTS 1053
#define IDC_ADV_BROWSE_WINDOW 1054
#define IDC_ADV_BROWSE_WAV 1055

// Close-window picker.
#define IDC_CLOSE_LIST 1054

// Options.
#define IDC_OPT_CLOCK 101
#define IDC_OPT_MONTH 102
#define IDC_OPT_NO_BAR 103
#define IDC_OPT_ON_TOP 104
#define IDC_OPT_NO_BORDER 105
#define IDC_OPT_TRAY 106
#define IDC_OPT_STARTUP 107
#define IDC_OPT_BAR_GROUP 110
#define IDC_OPT_COLORS_GROUP 111
#define IDC_OPT_SHOW_GROUP 112
#define IDC_OPT_DAYS 1002
#define IDC_OPT_CURRENT_DAY 1003
#define IDC_OPT_BOTTOM_BAR 1004
#define IDC_OPT_BACKGROUND 1005
#define IDC_OPT_TITLE_DAYS 1006
#define IDC_OPT_TITLE_SUNDAY 1007
#define IDC_OPT_WAV_FILE 1008
#define IDC_OPT_SCHEDULER_ONLY 1055
#define IDC_OPT_BOLD 1056
#define IDC_OPT_ITALIC 1057

// Reminder.
#define IDC_REM_TEXT 1012
#define IDC_REM_DATE 1014
#define IDC_REM_CONTINUOUS 1015
#define IDC_REM_REPEAT 1037
#define IDC_REM_EVERY 1038
#define IDC_REM_UNIT 1039
#define IDC_REM_SNOOZE_MINUTES 1040
#define IDC_REM_SNOOZE 1041

// Built-in help.
#define IDC_HELP_TEXT 1060

// Missed Appointments.
#define IDC_MISSED_LIST 1061

// Capture Picture.
#define IDC_CAP_YEAR 1013
#define IDC_CAP_FRAME 1030
#define IDC_CAP_MONTH 1031

#endif
