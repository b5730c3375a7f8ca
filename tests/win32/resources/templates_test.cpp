// Every dialog template, created for real, against its table in dialog units:
// each control in order with its id, class, style, text and place in pixels.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "win32/resources/resource.h"

namespace {

// One kind of control: its window class and the style bits it must have. Only the bits in mask are
// compared. For example, kPush puts WS_GROUP in its mask but not in its style, so a push button
// that has WS_GROUP fails a kPush row and needs kPushGroup instead.
struct Kind {
    const char* className;
    DWORD style;  // the bits of `mask` the control must have set
    DWORD mask;
};

const Kind kDefPush{"Button", BS_DEFPUSHBUTTON, BS_TYPEMASK};
const Kind kPush{"Button", BS_PUSHBUTTON, BS_TYPEMASK | WS_GROUP};
const Kind kPushGroup{"Button", BS_PUSHBUTTON | WS_GROUP, BS_TYPEMASK | WS_GROUP};
const Kind kCheck{"Button", BS_AUTOCHECKBOX, BS_TYPEMASK};
// The first radio button of a group carries WS_GROUP and the ones after it (kRadio) must not,
// which is how the rows mark where each group starts.
const Kind kRadioGroup{"Button", BS_AUTORADIOBUTTON | WS_GROUP, BS_TYPEMASK | WS_GROUP};
const Kind kRadio{"Button", BS_AUTORADIOBUTTON, BS_TYPEMASK | WS_GROUP};
const Kind kGroupBox{"Button", BS_GROUPBOX, BS_TYPEMASK};
const Kind kText{"Static", SS_LEFT, SS_TYPEMASK};
const Kind kCentred{"Static", SS_CENTER, SS_TYPEMASK};
const Kind kIcon{"Static", SS_ICON, SS_TYPEMASK};
// A single-line edit: ES_MULTILINE is in the mask but not the style, so it must be clear, while
// ES_AUTOHSCROLL and a border must be set.
const Kind kEdit{"Edit", ES_AUTOHSCROLL | WS_BORDER, ES_AUTOHSCROLL | ES_MULTILINE | WS_BORDER};
const Kind kTextBox{"Edit", ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL | WS_BORDER,
                    ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL | WS_BORDER};
// Read-only text must not have ES_WANTRETURN, which the mask holds and the style leaves out.
const Kind kReadOnlyText{"Edit", ES_MULTILINE | ES_READONLY | WS_BORDER,
                         ES_MULTILINE | ES_READONLY | ES_WANTRETURN | WS_BORDER};
// CBS_SORT is in every combo mask, so kDropList requires it clear while the sorted kinds require
// it set.
const Kind kSortedDropDown{"ComboBox", CBS_DROPDOWN | CBS_SORT, 3 | CBS_SORT};
const Kind kSortedDropList{"ComboBox", CBS_DROPDOWNLIST | CBS_SORT, 3 | CBS_SORT};
const Kind kDropList{"ComboBox", CBS_DROPDOWNLIST, 3 | CBS_SORT};
// Lists drop WS_VSCROLL while they need no scroll bar, so it is not checked.
const DWORD kListBits = LBS_NOTIFY | LBS_SORT | LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE |
                        LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_BORDER;
// An owner-drawn, sorted list that notifies its parent; every other bit in kListBits,
// LBS_HASSTRINGS and LBS_OWNERDRAWVARIABLE among them, must be clear.
const Kind kAppointmentList{
    "ListBox", LBS_NOTIFY | LBS_SORT | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | WS_BORDER,
    kListBits};
// Notifies its parent but keeps items unsorted and draws them itself through the system, not
// owner-drawn.
const Kind kTitleList{"ListBox", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER, kListBits};
// Lines kept in the order they are added.
const Kind kLineList{"ListBox", LBS_NOINTEGRALHEIGHT | WS_BORDER, kListBits};

// Used as a row's width and height to skip the size check, so only the top-left corner is
// compared.
constexpr int kNoSize = -1;  // icons take the size of their icon

// One row of a template's table. Place and size are in dialog units and are converted with the
// dialog's own MapDialogRect before comparing.
struct Control {
    int id;
    const Kind& kind;
    const char* text;
    int x, y, width, height;
};

// A dialog template as it should come out: caption, client size in dialog units, style, font face
// and point size, then its controls in the order the dialog's children are walked.
struct Template {
    UINT id;
    const char* caption;
    int width, height;
    DWORD style;  // the bits of kWindowBits the dialog has
    const char* face;
    int points;
    std::vector<Control> controls;
};

// Only these bits of a dialog's style are compared. kPage dialogs are child windows created
// disabled; kModal ones are popups with a system menu and a modal frame.
const DWORD kWindowBits =
    WS_CHILD | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE | WS_DISABLED;
const DWORD kPage = WS_CHILD | WS_CAPTION | WS_DISABLED;
const DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Matched to resources by id. A style holding WS_CHILD makes the test give that dialog the host as
// its parent. IDD_REMINDER has an empty caption and no system menu, and IDD_CAPTURE is also
// expected visible.
const Template kTemplates[] = {
    {IDD_APPT_ADD,
     "Add",
     235,
     138,
     kPage,
     "MS Sans Serif",
     8,
     {
         {IDC_ADD_TEXT, kTextBox, "", 7, 7, 218, 59},
         {IDC_ADD_REPEAT, kCheck, "&Every", 7, 72, 32, 12},
         {IDC_ADD_EVERY, kSortedDropDown, "", 42, 72, 28, 34},
         {IDC_ADD_UNIT, kSortedDropList, "", 83, 72, 59, 57},
         {IDC_ADD_WHEN, kCentred, "", 95, 108, 133, 27},
         {IDC_STATIC, kIcon, nullptr, 19, 108, kNoSize, kNoSize},
     }},
    {IDD_SCHEDULER,
     "Scheduler",
     325,
     182,
     kModal,
     "MS Sans Serif",
     8,
     {
         {IDOK, kDefPush, "OK", 263, 5, 50, 14},
         {IDCANCEL, kPush, "Cancel", 263, 25, 50, 14},
         {IDC_STATIC, kText, "Enter Time:", 18, 11, 65, 8},
         {IDC_SCHED_TIME, kEdit, "", 18, 24, 66, 14},
         {IDC_SCHED_ADD, kPush, "&Add ...", 99, 24, 50, 14},
         {IDC_SCHED_LIST, kAppointmentList, "", 18, 51, 130, 104},
         {IDC_SCHED_OPEN, kPush, "&Open...", 18, 160, 32, 12},
         {IDC_SCHED_DELETE, kPush, "&Delete", 56, 160, 32, 12},
         {IDC_STATIC, kGroupBox, "", 9, 3, 148, 174},
         {IDC_SCHED_CAPTION, kCentred, "", 182, 129, 111, 11},
         {IDC_SCHED_PREVIOUS, kPush, "&Previous", 183, 145, 50, 14},
         {IDC_SCHED_NEXT, kPush, "&Next", 243, 145, 50, 14},
     }},
    {IDD_OPTIONS,
     "Options",
     255,
     209,
     kModal,
     "MS Sans Serif",
     8,
     {
         {IDOK, kDefPush, "OK", 195, 8, 50, 14},
         {IDCANCEL, kPush, "Cancel", 195, 28, 50, 14},
         {IDC_OPT_BAR_GROUP, kGroupBox, "Bottom Bar", 4, 4, 84, 59},
         {IDC_OPT_CLOCK, kRadioGroup, "Clock", 9, 17, 33, 12},
         {IDC_OPT_MONTH, kRadio, "Month", 9, 32, 45, 12},
         {IDC_OPT_NO_BAR, kRadio, "No Bar", 9, 47, 35, 12},
         {IDC_OPT_WAV_FILE, kPushGroup, "WAV File...", 4, 70, 84, 12},
         {IDC_OPT_TRAY, kCheck, "Put in System Tray", 4, 86, 81, 12},
         {IDC_OPT_ON_TOP, kCheck, "Always On Top", 4, 99, 70, 12},
         {IDC_OPT_STARTUP, kCheck, "Run at Win Startup", 4, 112, 86, 12},
         {IDC_OPT_NO_BORDER, kCheck, "No Border", 4, 125, 70, 12},
         {IDC_STATIC, kText, "(Double-click to redraw)", 13, 136, 86, 9},
         {IDC_OPT_COLORS_GROUP, kGroupBox, "Colors And Fonts", 104, 4, 80, 138},
         {IDC_OPT_DAYS, kPush, "Days...", 114, 21, 55, 14},
         {IDC_OPT_CURRENT_DAY, kPush, "Current Day...", 114, 37, 55, 14},
         {IDC_OPT_TITLE_DAYS, kPush, "Title Days...", 114, 61, 55, 14},
         {IDC_OPT_TITLE_SUNDAY, kPush, "Title Sunday...", 114, 77, 55, 14},
         {IDC_OPT_BOTTOM_BAR, kPush, "Bottom Bar...", 114, 102, 55, 14},
         {IDC_OPT_BACKGROUND, kPush, "Background...", 114, 122, 55, 14},
         {IDC_OPT_SHOW_GROUP, kGroupBox, "Show Appointments", 2, 149, 182, 26},
         {IDC_OPT_SCHEDULER_ONLY, kRadioGroup, "Scheduler Only", 10, 161, 64, 10},
         {IDC_OPT_BOLD, kRadio, "Bold", 86, 161, 30, 10},
         {IDC_OPT_ITALIC, kRadio, "Italic", 128, 161, 31, 10},
         {IDC_STATIC, kText, "Use arrow keys to browse through months", 29, 183, 147, 10},
         {IDC_STATIC, kText, "Right-click to activate Scheduler", 29, 194, 147, 10},
         {IDC_STATIC, kIcon, nullptr, 212, 159, kNoSize, kNoSize},
         {IDC_STATIC, kIcon, nullptr, 4, 183, kNoSize, kNoSize},
     }},
    {IDD_ABOUT,
     "About Quelmaris",
     116,
     123,
     kModal,
     "System",
     10,
     {
         {IDC_STATIC, kIcon, nullptr, 49, 7, kNoSize, kNoSize},
         {IDC_STATIC, kCentred, "Quelmaris 5.0", 8, 27, 100, 18},
         {IDOK, kDefPush, "OK", 40, 100, 36, 15},
     }},
    {IDD_REMINDER,
     "",
     257,
     166,
     WS_POPUP | WS_CAPTION | DS_MODALFRAME,
     "MS Sans Serif",
     8,
     {
         {IDC_REM_TEXT, kTextBox, "", 15, 11, 218, 59},
         {IDC_REM_CONTINUOUS, kCheck, "&Continous Alarm Sound", 14, 77, 114, 12},
         {IDC_REM_REPEAT, kCheck, "Every", 14, 96, 32, 12},
         {IDC_REM_EVERY, kSortedDropDown, "", 48, 96, 28, 34},
         {IDC_REM_UNIT, kSortedDropList, "", 89, 96, 59, 57},
         {IDOK, kDefPush, "OK", 14, 121, 50, 14},
         {IDCANCEL, kPush, "Cancel", 14, 142, 50, 14},
         {IDC_REM_DATE, kCentred, "", 115, 128, 133, 34},
         {IDC_REM_SNOOZE_MINUTES, kEdit, "", 150, 77, 28, 12},
         {IDC_REM_SNOOZE, kPush, "&Snooze", 184, 76, 50, 14},
     }},
    {IDD_CAPTURE,
     "Capture Picture",
     237,
     190,
     kModal | WS_VISIBLE,
     "MS Sans Serif",
     8,
     {
         {IDC_CAP_FRAME, kGroupBox, "", 17, 4, 202, 112},
         {IDC_STATIC, kText, "Display This Picture At:", 17, 124, 90, 10},
         {IDC_STATIC, kText, "Month:", 17, 133, 39, 7},
         {IDC_CAP_MONTH, kDropList, "", 18, 143, 47, 50},
         {IDC_STATIC, kText, "Year:", 17, 158, 39, 9},
         {IDC_CAP_YEAR, kEdit, "", 17, 168, 42, 11},
         {IDOK, kDefPush, "OK", 169, 143, 50, 14},
         {IDCANCEL, kPush, "Cancel", 169, 162, 50, 14},
     }},
    {IDD_APPT_ACTIONS,
     "Actions",
     235,
     150,
     kPage,
     "MS Sans Serif",
     8,
     {
         {IDC_STATIC, kText, "&Start Program:", 23, 11, 84, 9},
         {IDC_ADV_PROGRAM, kEdit, "", 22, 21, 131, 13},
         {IDC_ADV_BROWSE_PROGRAM, kPush, "Browse...", 173, 21, 43, 13},
         {IDC_STATIC, kText, "&Arguments:", 23, 39, 38, 11},
         {IDC_ADV_ARGUMENTS, kEdit, "", 63, 36, 90, 13},
         {IDC_STATIC, kText, "Cl&ose Window:", 23, 54, 84, 8},
         {IDC_ADV_CLOSE_WINDOW, kEdit, "", 22, 63, 131, 13},
         {IDC_ADV_BROWSE_WINDOW, kPush, "Browse...", 172, 63, 43, 13},
         {IDC_STATIC, kText, "&Play WAV File:", 23, 87, 84, 9},
         {IDC_ADV_WAV_FILE, kEdit, "", 22, 96, 131, 13},
         {IDC_ADV_BROWSE_WAV, kPush, "Browse...", 172, 98, 43, 13},
         {IDC_ADV_CONTINUOUS, kCheck, "&Continous Alarm Sound", 22, 114, 100, 12},
     }},
    {IDD_CLOSE_WINDOW,
     "Close Window",
     244,
     199,
     kModal,
     "MS Sans Serif",
     8,
     {
         {IDOK, kDefPush, "OK", 187, 16, 50, 14},
         {IDCANCEL, kPush, "Cancel", 187, 41, 50, 14},
         {IDC_CLOSE_LIST, kTitleList, "", 18, 16, 158, 166},
         {IDC_STATIC, kIcon, nullptr, 199, 140, kNoSize, kNoSize},
     }},
    {IDD_HELP,
     "Quelmaris Help",
     260,
     210,
     kModal,
     "MS Sans Serif",
     8,
     {
         {IDC_HELP_TEXT, kReadOnlyText, "", 7, 7, 246, 176},
         {IDOK, kDefPush, "OK", 105, 189, 50, 14},
     }},
    {IDD_MISSED,
     "Missed Appointments",
     280,
     150,
     kModal,
     "MS Sans Serif",
     8,
     {
         {IDC_MISSED_LIST, kLineList, "", 7, 7, 266, 116},
         {IDOK, kDefPush, "OK", 115, 129, 50, 14},
     }},
};

// Handles nothing, so each dialog stays just as the dialog manager built it from its template.
INT_PTR CALLBACK IgnoreEverything(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// Formats a rectangle as "x,y wxh". For example, Place(3, 4, 50, 14) gives "3,4 50x14", so a
// mismatch shows both sides readably.
std::string Place(long x, long y, long width, long height) {
    char text[64];
    std::snprintf(text, sizeof text, "%ld,%ld %ldx%ld", x, y, width, height);
    return text;
}

// Dialog units in pixels; the dialog manager converts place and size apart.
std::string Pixels(HWND dialog, int x, int y, int width, int height) {
    // Here right and bottom hold a width and height, not a corner, and the mapped values are read
    // back the same way.
    RECT r{x, y, width, height};
    ::MapDialogRect(dialog, &r);
    return Place(r.left, r.top, r.right, r.bottom);
}

// The rectangle each window was created with, as the dialog manager asked for it.
std::map<HWND, RECT> s_createdAt;

// A CBT hook on this thread sees each window before it is created. It keeps the x, y, cx and cy
// the dialog manager asked for under the new handle for PlaceOf, and passes every code on to the
// next hook.
LRESULT CALLBACK RecordCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTA& cs = *reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        s_createdAt[reinterpret_cast<HWND>(wParam)] = RECT{cs.x, cs.y, cs.cx, cs.cy};
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Gives where a control sits in its dialog's client area, in pixels, in Place's format. Apart from
// combo boxes, the screen rectangle is mapped into the parent's client coordinates, and right and
// bottom become width and height.
std::string PlaceOf(HWND control) {
    char className[32];
    ::GetClassNameA(control, className, sizeof className);
    if (lstrcmpiA(className, "ComboBox") == 0) {
        // A combo box's template height is its height when dropped down; once
        // made, its window is only as high as the closed box.
        const RECT& r = s_createdAt.at(control);
        // at throws if the hook saw no creation of this combo box.
        return Place(r.left, r.top, r.right, r.bottom);
    }
    RECT r;
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return Place(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// "x,y" of a place.
std::string Corner(const std::string& place) {
    // Keeps the text before the first space; for example, "3,4 50x14" gives "3,4".
    return place.substr(0, place.find(' '));
}

std::string TextOf(HWND window) {
    char text[128] = "";
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

TEST(TemplatesTest, EveryTemplateHoldsItsControlsInItsPlaces) {
    // Installed before any dialog is made, so every combo box creation is recorded, and removed at
    // the end.
    HHOOK hook = ::SetWindowsHookExA(WH_CBT, &RecordCreation, nullptr, ::GetCurrentThreadId());
    // A hidden popup that serves as parent for the page templates, which are child windows.
    HWND host = ::CreateWindowA("STATIC", "host", WS_POPUP, 0, 0, 600, 500, nullptr, nullptr,
                                nullptr, nullptr);
    for (const Template& t : kTemplates) {
        SCOPED_TRACE(t.id);
        const bool page = (t.style & WS_CHILD) != 0;
        HWND dialog = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(t.id),
                                           page ? host : nullptr, &IgnoreEverything, 0);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(TextOf(dialog), t.caption);
        // Only the kWindowBits part is compared, so other bits the dialog manager adds do not
        // matter.
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongA(dialog, GWL_STYLE)) & kWindowBits, t.style);
        RECT client;
        ::GetClientRect(dialog, &client);
        // The template size maps to the client area alone, so frame and caption are left out.
        EXPECT_EQ(Pixels(dialog, 0, 0, t.width, t.height),
                  Place(0, 0, client.right, client.bottom));

        LOGFONTA font{};
        ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font,
                     &font);
        HDC screen = ::GetDC(nullptr);
        EXPECT_STREQ(font.lfFaceName, t.face);
        // A face of N points is expected as a negative height of N * LOGPIXELSY / 72 pixels,
        // rounded by MulDiv. For example, 8 points at 96 dpi gives 768 / 72 = 10.67, so -11.
        EXPECT_EQ(font.lfHeight, -::MulDiv(t.points, ::GetDeviceCaps(screen, LOGPIXELSY), 72));
        ::ReleaseDC(nullptr, screen);

        // Walks the children in z-order, pairing each one with the next row of the table.
        HWND control = ::GetWindow(dialog, GW_CHILD);
        for (const Control& c : t.controls) {
            SCOPED_TRACE(c.id);
            ASSERT_NE(control, nullptr);
            SCOPED_TRACE(TextOf(control));
            // Both sides are cut to 16 bits, the width an id has in a dialog template.
            EXPECT_EQ(static_cast<WORD>(::GetDlgCtrlID(control)), static_cast<WORD>(c.id));
            char className[32];
            ::GetClassNameA(control, className, sizeof className);
            EXPECT_EQ(lstrcmpiA(className, c.kind.className), 0) << className;
            // A bordered control in a dialog may draw its border as a sunken edge.
            const DWORD exStyle = static_cast<DWORD>(::GetWindowLongA(control, GWL_EXSTYLE));
            const DWORD style = static_cast<DWORD>(::GetWindowLongA(control, GWL_STYLE)) |
                                ((exStyle & WS_EX_CLIENTEDGE) ? WS_BORDER : 0);
            EXPECT_EQ(style & c.kind.mask, c.kind.style);
            // A null text, as in the icon rows, skips the text check.
            if (c.text != nullptr) {
                EXPECT_EQ(TextOf(control), c.text);
            }
            // Icons take the size of their image, so only the corner is held to the table.
            if (c.width == kNoSize) {
                EXPECT_EQ(Corner(PlaceOf(control)), Corner(Pixels(dialog, c.x, c.y, 0, 0)));
            } else {
                EXPECT_EQ(PlaceOf(control), Pixels(dialog, c.x, c.y, c.width, c.height));
            }
            control = ::GetWindow(control, GW_HWNDNEXT);
        }
        // After the last row, no child may be left over.
        EXPECT_EQ(control, nullptr) << "a control more than the table holds";
        ::DestroyWindow(dialog);
    }
    ::DestroyWindow(host);
    ::UnhookWindowsHookEx(hook);
}

}  // namespace
