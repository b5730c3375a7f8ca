// The appointment sheet run modally for a fake owner and driven from inside
// its loop: what each apply hands the owner, the pages' controls, the refused
// count, the Browse buttons on the system's own file dialog and the picker.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dialog_input.h"
#include "modal_script.h"
#include "win32/resources/resource.h"
#include "win32/schedule/appt_prop_dlg.h"
#include "win32_test_support.h"

namespace {

constexpr int kApplyButton = 0x3021;  // the sheet's Apply button
constexpr int kMessageText = 0xFFFF;  // a message box's text
constexpr int kMessageIcon = 0x0440;  // a message box's icon
constexpr int kFileNameBox = 0x47C;   // the explorer-style file dialog's name combo
constexpr int kFileTypeBox = 0x470;   // ... and its file type combo
// The caption of the refusal message boxes; the inner script in the refusal test waits for a
// window with this title.
constexpr char kMessageCaption[] = "Quelmaris 5.0";

// What one ApplyPages saw on the pages.
struct CApplied {
    // The record the Add page pointed at when the apply ran. It is null on the first apply of a
    // new appointment, then the record the previous apply made, or the listed record when editing.
    CAppt* pReplaced;
    CTime time;
    std::string strText;
    BOOL bRepeat;
    std::string strEvery;
    std::string strUnit;
    BOOL bContinuous;
    std::string strProgram;
    std::string strCloseWindow;
    std::string strWavFile;
    std::string strArguments;
};

// Records each apply and, as the Scheduler does, points the Add page at a fresh record.
class CFakeOwner : public CApptSheetOwner {
public:
    // Copies both pages' member values as they stand at the apply. It then allocates a new CAppt
    // and points the Add page at it, so the next apply shows up as replacing the record this one
    // made. In this void override the ASSERTs return early if either page pointer is null.
    void ApplyPages() override {
        ASSERT_NE(m_pAddPage, nullptr);
        ASSERT_NE(m_pAdvPage, nullptr);
        const CAddPage& add = *m_pAddPage;
        const CAdvPage& adv = *m_pAdvPage;
        m_applied.push_back({add.m_pAppt, add.m_time, add.m_strText, add.m_bRepeat, add.m_strEvery,
                             add.m_strUnit, adv.m_bContinuous, adv.m_strProgram,
                             adv.m_strCloseWindow, adv.m_strWavFile, adv.m_strArguments});
        // The unique_ptrs keep each record at a fixed address while the vector grows, so the
        // pReplaced pointers can be compared with m_records later.
        m_records.push_back(std::make_unique<CAppt>());
        m_pAddPage->m_pAppt = m_records.back().get();
    }

    std::vector<CApplied> m_applied;
    std::vector<std::unique_ptr<CAppt>> m_records;
};

// PSM_GETCURRENTPAGEHWND returns the window of the page now shown, packed in the LRESULT.
HWND CurrentPage(HWND sheet) {
    return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// Presses a sheet button and handles what the sheet posts to itself.
void Press(HWND sheet, int button) {
    ::SendMessageA(sheet, PSM_PRESSBUTTON, button, 0);
    PumpMessages();
}

void ShowPage(HWND sheet, int index) {
    ::SendMessageA(sheet, PSM_SETCURSEL, index, 0);
    // As in Press, the pump handles what the page change posts before the script reads the new
    // page.
    PumpMessages();
}

// The user clicks a check box.
void ClickCheck(HWND page, int id) {
    ::SendMessageA(::GetDlgItem(page, id), BM_CLICK, 0, 0);
}

// The user types a character at the end of an edit.
void TypeInto(HWND edit, char c) {
    ::SendMessageA(edit, EM_SETSEL, 0x7FFF, 0x7FFF);
    ::SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
}

// While it lives, a dialog left open by a test that went wrong is cancelled
// every few seconds, so the test fails instead of hanging.
class CWatchdog {
public:
    // A thread timer with no window: its callback runs from whatever message loop the thread is
    // in, a modal dialog's included, every 5000 ms until it is killed.
    CWatchdog() : m_timer(::SetTimer(nullptr, 0, 5000, &CWatchdog::CancelActiveWindow)) {}
    // Killing the timer when the watchdog leaves scope keeps it from cancelling later dialogs of
    // the same test.
    ~CWatchdog() { ::KillTimer(nullptr, m_timer); }
    // A copy would kill the same timer a second time.
    CWatchdog(const CWatchdog&) = delete;
    CWatchdog& operator=(const CWatchdog&) = delete;

private:
    // Posts IDCANCEL to the thread's active window. When a script has stalled, that is the
    // innermost open dialog. Because the timer repeats, nested dialogs are cancelled one after
    // another.
    static void CALLBACK CancelActiveWindow(HWND, UINT, UINT_PTR, DWORD) {
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    }
    // The id SetTimer returned; a thread timer gets an id chosen by the system, not the 0 passed
    // in.
    UINT_PTR m_timer;
};

// A window as drawn on the screen, as a 24-bit BMP beside the test program.
void SaveScreenshot(HWND window, const char* name) {
    ::RedrawWindow(window, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // Let the X server show what was drawn.
    PumpMessages();
    ::Sleep(300);
    // The window's rectangle in screen coordinates, frame and caption included. This is the area
    // copied from the screen DC, so anything overlapping it appears in the image too.
    RECT r{};
    ::GetWindowRect(window, &r);
    // For a window 101 pixels wide, each row takes 303 bytes before padding.
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    // The previous object is kept so the bitmap can be selected out again before GetDIBits, which
    // needs a bitmap that is not selected into a DC.
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    ::SelectObject(memory, previous);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    // A positive height makes the rows bottom-up, the order a BMP file stores them in, so the bits
    // are written as GetDIBits returns them.
    info.biHeight = height;
    info.biPlanes = 1;
    // The value-initialised header leaves biCompression at zero, uncompressed RGB.
    info.biBitCount = 24;
    // Rows are padded to a multiple of four bytes: for width 101, 303 bytes round up to 304.
    const int stride = (width * 3 + 3) & ~3;
    // One padded row per scan line of the window, filled by GetDIBits in the format info
    // describes.
    std::vector<unsigned char> bits(static_cast<std::size_t>(stride) * height);
    ::GetDIBits(memory, bitmap, 0, height, bits.data(), reinterpret_cast<BITMAPINFO*>(&info),
                DIB_RGB_COLORS);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);

    ::CreateDirectoryA("screenshots", nullptr);
    // The path is relative to the current directory. If the folder already exists, the failed
    // CreateDirectoryA above is ignored.
    const std::string path = std::string("screenshots\\") + name + ".bmp";
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // The pixels start right after the two headers, since a 24-bit image has no colour table.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(bits.size());
    // If the file cannot be opened, no screenshot is written and the test goes on.
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(&file, sizeof file, 1, out);
        std::fwrite(&info, sizeof info, 1, out);
        std::fwrite(bits.data(), 1, bits.size(), out);
        std::fclose(out);
    }
}

class ApptPropDlgTest : public ::testing::Test {
protected:
    // A record as the Scheduler's list holds it.
    static CAppt Edited(bool repeat) {
        CAppt appt;
        // A date other than the one passed to RunEditApptSheet, so the tests can tell that the
        // sheet keeps the hour and minute but takes the selected day.
        appt.m_time = CTime(1999, 2, 10, 8, 45, 0);
        appt.m_strText = "Dentist";
        appt.m_bRepeat = repeat;
        // A count of 3, which the Every list holds only when the record repeats, as the editing
        // test checks.
        appt.m_nEvery = 3;
        appt.m_nUnit = CAppt::unitDays;
        appt.m_bContinuous = 1;
        appt.m_strProgram = "C:\\tools\\notify.exe";
        appt.m_strCloseWindow = "Untitled - Notepad";
        appt.m_strWavFile = "C:\\sounds\\ding.wav";
        // The Actions page shows these arguments as empty when editing, and the applies hand back
        // an empty string, while the record itself keeps them.
        appt.m_strArguments = "-loud";
        return appt;
    }

    // gtest makes a new fixture object for each test, so every test starts with an owner that has
    // no applies.
    CFakeOwner m_owner;
};

TEST_F(ApptPropDlgTest, SetWhenGivesTheCaptionAndItsTimePart) {
    struct Case {
        int hour, minute;
        const char* time;
    } const cases[] = {{0, 0, "12:00 Am"},  {9, 5, "9:05 Am"},  {11, 59, "11:59 Am"},
                       {12, 0, "12:00 Pm"}, {19, 5, "7:05 Pm"}, {23, 30, "11:30 Pm"}};
    // Midnight reads 12:00 Am and noon 12:00 Pm; minutes always have two digits, hours have no
    // leading zero.
    for (const Case& c : cases) {
        CAddPage page(&m_owner, nullptr);
        const CTime when(1999, 3, 7, c.hour, c.minute, 0);
        // SetWhen returns only the time part, while m_strWhen holds the weekday, the date, a
        // newline and then that time.
        EXPECT_EQ(page.SetWhen(when), c.time);
        EXPECT_EQ(page.m_strWhen, std::string("Sunday, March 7, 1999\n") + c.time);
        EXPECT_EQ(page.m_time, when);
    }
    // A second date shows that the weekday and month names follow the date: 30 December 2000 is a
    // Saturday.
    CAddPage page(&m_owner, nullptr);
    page.SetWhen(CTime(2000, 12, 30, 14, 7, 0));
    EXPECT_EQ(page.m_strWhen, "Saturday, December 30, 2000\n2:07 Pm");
}

TEST_F(ApptPropDlgTest, AddingWithBothPagesShownAppliesTwiceAndTheSecondReplacesTheFirst) {
    std::string shownWhen;
    // Each flag starts opposite to the value expected, so a script that stops early fails the
    // checks below.
    bool applyAtFirst = true;
    bool applyAfterActions = true;
    bool applyAfterArguments = true;
    bool applyAfterProgram = false;
    CModalScript script(kAddApptCaption, [&](HWND sheet) {
        HWND add = CurrentPage(sheet);
        shownWhen = TextOf(::GetDlgItem(add, IDC_ADD_WHEN));
        // Apply starts disabled: a new appointment counts as unchanged until the user edits it.
        applyAtFirst = ::IsWindowEnabled(::GetDlgItem(sheet, kApplyButton));
        ::SetDlgItemTextA(add, IDC_ADD_TEXT, "Call\r\nmother");
        // Checking Every with its two boxes untouched leaves their defaults, 1 and Week(s), as the
        // loop below expects.
        ClickCheck(add, IDC_ADD_REPEAT);
        SaveScreenshot(sheet, "appt_sheet_add");

        // Index 1 is the Actions page.
        ShowPage(sheet, 1);
        HWND adv = CurrentPage(sheet);
        // Showing the page fills its boxes; that is no change of the user's.
        ::SendMessageA(sheet, PSM_UNCHANGED, reinterpret_cast<WPARAM>(add), 0);
        HWND apply = ::GetDlgItem(sheet, kApplyButton);
        applyAfterActions = ::IsWindowEnabled(apply);
        // Typed arguments mark nothing; a typed program does.
        TypeInto(::GetDlgItem(adv, IDC_ADV_ARGUMENTS), 's');
        applyAfterArguments = ::IsWindowEnabled(apply);
        TypeInto(::GetDlgItem(adv, IDC_ADV_PROGRAM), 'p');
        applyAfterProgram = ::IsWindowEnabled(apply);
        ::SetDlgItemTextA(adv, IDC_ADV_WAV_FILE, "C:\\a.wav");
        SaveScreenshot(sheet, "appt_sheet_actions");
        // This OK leads to the two applies counted below, after both pages have been shown.
        Press(sheet, PSBTN_OK);
    });
    // Returns once the sheet has closed, by which time the script has run inside its loop.
    RunAddApptSheet(m_owner, nullptr, CTime(1999, 3, 7, 19, 34, 0));
    ASSERT_TRUE(script.Ran());
    EXPECT_EQ(shownWhen, "Sunday, March 7, 1999\n7:34 Pm");
    EXPECT_FALSE(applyAtFirst);
    EXPECT_FALSE(applyAfterActions);
    EXPECT_FALSE(applyAfterArguments);
    EXPECT_TRUE(applyAfterProgram);

    ASSERT_EQ(m_owner.m_applied.size(), 2u);
    // The first apply finds no record; the second finds the one the fake owner made during the
    // first.
    EXPECT_EQ(m_owner.m_applied[0].pReplaced, nullptr);
    EXPECT_EQ(m_owner.m_applied[1].pReplaced, m_owner.m_records[0].get());
    for (const CApplied& applied : m_owner.m_applied) {
        EXPECT_EQ(applied.time, CTime(1999, 3, 7, 19, 34, 0));
        EXPECT_EQ(applied.strText, "Call\r\nmother");
        // "Every" checked with the boxes untouched: every 1 week.
        EXPECT_TRUE(applied.bRepeat);
        EXPECT_EQ(applied.strEvery, "1");
        EXPECT_EQ(applied.strUnit, "Week(s)");
        EXPECT_EQ(applied.strArguments, "s");
        EXPECT_EQ(applied.strWavFile, "C:\\a.wav");
        EXPECT_EQ(applied.strProgram, "p");
    }
    // After the sheet closes, the owner no longer points at its Add page.
    EXPECT_EQ(m_owner.m_pAddPage, nullptr);
}

TEST_F(ApptPropDlgTest, ApplyLeavesOnlyCloseAndOkWithoutTheActionsTabKeepsTheOpenersActions) {
    const CAppt appt = Edited(false);
    CAppt listed = appt;
    bool closeOffered = false;
    // A non-null dummy, so the null check below proves the script really read the member.
    HWND actionsWindow = reinterpret_cast<HWND>(1);
    CModalScript script(kEditApptCaption, [&](HWND sheet) {
        ::SetDlgItemTextA(CurrentPage(sheet), IDC_ADD_TEXT, "Dentist at 9");
        // Apply Now applies while the sheet stays open, and the sheet then offers Close on one of
        // its two buttons.
        Press(sheet, PSBTN_APPLYNOW);
        closeOffered = TextOf(::GetDlgItem(sheet, IDOK)) == "Close" ||
                       TextOf(::GetDlgItem(sheet, IDCANCEL)) == "Close";
        // Read after the apply: the Actions page was never shown, so it has no window.
        actionsWindow = m_owner.m_pAdvPage->m_hWnd;
        Press(sheet, PSBTN_OK);
    });
    // Edited on 24 March 1999, while the record's own date is 10 February.
    RunEditApptSheet(m_owner, nullptr, listed, 1999, 3, 24);
    ASSERT_TRUE(script.Ran());
    EXPECT_TRUE(closeOffered);
    EXPECT_EQ(actionsWindow, nullptr);
    // OK may apply again after Apply Now, so each apply is checked in the loop.
    ASSERT_GE(m_owner.m_applied.size(), 1u);
    EXPECT_EQ(m_owner.m_applied[0].pReplaced, &listed);
    for (const CApplied& applied : m_owner.m_applied) {
        // The selected day at the record's hour and minute.
        EXPECT_EQ(applied.time, CTime(1999, 3, 24, 8, 45, 0));
        EXPECT_EQ(applied.strText, "Dentist at 9");
        EXPECT_TRUE(applied.bContinuous);
        EXPECT_EQ(applied.strProgram, appt.m_strProgram);
        EXPECT_EQ(applied.strCloseWindow, appt.m_strCloseWindow);
        EXPECT_EQ(applied.strWavFile, appt.m_strWavFile);
        // Empty, not the record's -loud, matching the empty box the editing test sees.
        EXPECT_EQ(applied.strArguments, "");
    }
    // The sheet never changes the record it was opened for.
    EXPECT_TRUE(listed.IsEqual(appt));
    // Checked on its own, so the record's arguments are shown to stay whatever IsEqual compares.
    EXPECT_EQ(listed.m_strArguments, "-loud");
}

TEST_F(ApptPropDlgTest, EditingShowsTheRepetitionAndTheActionsWithEmptyArguments) {
    struct Case {
        bool repeat;
        std::vector<std::string> counts;
        std::string count, unit;
        bool enabled, applyAtOnce;
    } const cases[] = {
        {true, {"1", "2", "3", "5", "6"}, "3", "Day(s)", true, true},
        {false, {"1", "2", "5", "6"}, "1", "Week(s)", false, false},
    };
    // A repeating record adds its count 3 to the list in order, enables both boxes and enables
    // Apply at once. A one-time record shows 1 and Week(s) with both boxes disabled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repeat ? "repeating" : "one-time");
        // A fresh owner per case, so applies from the first case cannot show up in the second.
        CFakeOwner owner;
        CAppt listed = Edited(c.repeat);
        std::vector<std::string> counts, units;
        std::string count, unit, program, arguments;
        // Each flag starts opposite to its expected value, so a script that never ran fails.
        bool enabled = !c.enabled, applyAtOnce = !c.applyAtOnce, enabledAfterClick = false;
        bool continuousEnabled = true, continuousChecked = false;
        CModalScript script(kEditApptCaption, [&](HWND sheet) {
            HWND add = CurrentPage(sheet);
            HWND every = ::GetDlgItem(add, IDC_ADD_EVERY);
            counts = ComboEntries(every);
            units = ComboEntries(::GetDlgItem(add, IDC_ADD_UNIT));
            count = TextOf(every);
            unit = TextOf(::GetDlgItem(add, IDC_ADD_UNIT));
            enabled = ::IsWindowEnabled(every);
            applyAtOnce = ::IsWindowEnabled(::GetDlgItem(sheet, kApplyButton));
            // Clicking Every flips it: both boxes end up enabled for the one-time record and
            // disabled for the repeating one.
            ClickCheck(add, IDC_ADD_REPEAT);
            enabledAfterClick =
                ::IsWindowEnabled(every) && ::IsWindowEnabled(::GetDlgItem(add, IDC_ADD_UNIT));

            ShowPage(sheet, 1);
            HWND adv = CurrentPage(sheet);
            program = TextOf(::GetDlgItem(adv, IDC_ADV_PROGRAM));
            arguments = TextOf(::GetDlgItem(adv, IDC_ADV_ARGUMENTS));
            // The test's Windows is of the NT family: the state is shown, disabled.
            continuousEnabled = ::IsWindowEnabled(::GetDlgItem(adv, IDC_ADV_CONTINUOUS));
            continuousChecked =
                ::SendDlgItemMessageA(adv, IDC_ADV_CONTINUOUS, BM_GETCHECK, 0, 0) == BST_CHECKED;
            // Cancel closes without an apply, so the owner's list stays empty.
            Press(sheet, PSBTN_CANCEL);
        });
        RunEditApptSheet(owner, nullptr, listed, 1999, 3, 24);
        ASSERT_TRUE(script.Ran());
        EXPECT_EQ(counts, c.counts);
        // The units are listed alphabetically, so Week(s) comes after Month(s).
        EXPECT_EQ(units, (std::vector<std::string>{"Day(s)", "Month(s)", "Week(s)", "Year(s)"}));
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(unit, c.unit);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(applyAtOnce, c.applyAtOnce);
        EXPECT_EQ(enabledAfterClick, !c.enabled);
        EXPECT_EQ(program, "C:\\tools\\notify.exe");
        EXPECT_EQ(arguments, "");
        EXPECT_FALSE(continuousEnabled);
        EXPECT_TRUE(continuousChecked);
        EXPECT_TRUE(owner.m_applied.empty());
    }
}

TEST_F(ApptPropDlgTest, ACountBelowOneIsRefusedWhileEveryIsChecked) {
    struct Refusal {
        std::string text;
        HWND page;
        bool hasIcon;
    };
    std::vector<Refusal> refusals;
    bool sheetStayed = true;
    CModalScript script(kAddApptCaption, [&](HWND sheet) {
        HWND add = CurrentPage(sheet);
        ClickCheck(add, IDC_ADD_REPEAT);
        // Empty text, zero, a leading letter and a negative number all read as less than one.
        for (const char* count : {"", "0", "x3", "-2"}) {
            ::SetDlgItemTextA(add, IDC_ADD_EVERY, count);
            // Refused from the other page too: the sheet goes back to "Add".
            ShowPage(sheet, 1);
            // The inner script is set up before the press, because the message box opens and is
            // dismissed before Press returns.
            CModalScript box(kMessageCaption, [&](HWND message) {
                refusals.push_back(
                    {TextOf(::GetDlgItem(message, kMessageText)), ::GetWindow(message, GW_OWNER),
                     ::SendDlgItemMessageA(message, kMessageIcon, STM_GETICON, 0, 0) != 0});
                ClickButton(message, IDOK);
            });
            Press(sheet, PSBTN_OK);
            // After each refusal the sheet must still exist and must be back on the Add page.
            sheetStayed = sheetStayed && ::IsWindow(sheet) && CurrentPage(sheet) == add;
        }
        ::SetDlgItemTextA(add, IDC_ADD_EVERY, "3x");
        Press(sheet, PSBTN_OK);
    });
    RunAddApptSheet(m_owner, nullptr, CTime(1999, 3, 7, 8, 0, 0));
    ASSERT_TRUE(script.Ran());
    ASSERT_EQ(refusals.size(), 4u);
    for (const Refusal& refusal : refusals) {
        EXPECT_EQ(refusal.text, "Please Enter A Number Greater than 0 When 'Every' is Checked");
        EXPECT_NE(refusal.page, nullptr);
        EXPECT_FALSE(refusal.hasIcon);
    }
    EXPECT_TRUE(sheetStayed);
    // Nothing reached the owner until "3x", which reads as 3.
    ASSERT_EQ(m_owner.m_applied.size(), 2u);
    EXPECT_EQ(m_owner.m_applied[0].strEvery, "3x");
    EXPECT_EQ(ReadEveryCount("3x"), 3);
}

TEST_F(ApptPropDlgTest, EveryCountReadsLikeADecimalNumber) {
    struct Case {
        const char* text;
        int count;
    } const cases[] = {{"3x", 3},
                       {"  12", 12},
                       {"+4", 4},
                       {"-2", -2},
                       {"x3", 0},
                       {"", 0},
                       {"99999999999", INT_MAX}};
    // Leading spaces and a sign are accepted and reading stops at the first non-digit. No digits
    // gives 0, and the overflowing case gives INT_MAX.
    for (const Case& c : cases) EXPECT_EQ(ReadEveryCount(c.text), c.count) << c.text;
}

// Top-level windows with known titles, hidden ones too, for the picker to list or skip.
class CloseWindowPickerTest : public ::testing::Test {
protected:
    // After the first test the class is still registered, so RegisterClassA fails; its result is
    // ignored and CreateWindowA uses the existing class.
    void SetUp() override {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "QmPickerTestWnd";
        ::RegisterClassA(&wc);
        for (const std::string& title : m_titles) {
            // Without WS_VISIBLE these windows are never shown, so the entries the picker lists
            // from them prove it lists hidden windows.
            m_windows.push_back(::CreateWindowA("QmPickerTestWnd", title.c_str(), WS_OVERLAPPED, 0,
                                                0, 50, 50, nullptr, nullptr,
                                                ::GetModuleHandleA(nullptr), nullptr));
        }
    }
    void TearDown() override {
        // Destroying the windows keeps them out of later pickers.
        for (HWND window : m_windows) ::DestroyWindow(window);
    }

    // Reads the entries in list order. 256 bytes hold any entry, since the picker cuts titles to
    // 63 characters.
    static std::vector<std::string> ListOf(HWND picker) {
        std::vector<std::string> entries;
        HWND list = ::GetDlgItem(picker, IDC_CLOSE_LIST);
        const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[256] = "";
            ::SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            entries.push_back(text);
        }
        return entries;
    }
    static bool Has(const std::vector<std::string>& entries, const std::string& title) {
        return std::find(entries.begin(), entries.end(), title) != entries.end();
    }

    // 60 letters and ten digits make 70 characters, so the cut to 63 keeps the letters and "012".
    const std::string m_strLong = std::string(60, 'L') + "0123456789";
    // Skipped titles must match exactly: the lower-case "scheduler" and a title that only begins
    // with a skipped one are still listed, while the empty title is not.
    const std::vector<std::string> m_titles{
        "Scheduler",        "Add New Appointment",       "Quelmaris", "",
        "Edit Appointment", "Quelmaris - March 7, 1999", "scheduler", m_strLong};
    std::vector<HWND> m_windows;
};

TEST_F(CloseWindowPickerTest, ListsTitlesButTheExcludedOnesCutTo63AndOkGivesTheSelected) {
    const std::string cut = m_strLong.substr(0, 63);
    std::vector<std::string> entries;
    CModalScript pick("Close Window", [&](HWND picker) {
        entries = ListOf(picker);
        // LB_SELECTSTRING with -1 searches the whole list and selects the first entry that begins
        // with the given text.
        HWND list = ::GetDlgItem(picker, IDC_CLOSE_LIST);
        ::SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(cut.c_str()));
        ClickButton(picker, IDOK);
    });
    CCloseWindowDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_TRUE(pick.Ran());
    // OK stores the selected entry, so the title held is the cut one.
    EXPECT_EQ(dlg.m_strTitle, cut);

    for (const char* listed : {"Edit Appointment", "Quelmaris - March 7, 1999", "scheduler"}) {
        EXPECT_TRUE(Has(entries, listed)) << listed;
    }
    EXPECT_TRUE(Has(entries, cut));
    // The picker's own caption is also missing from its list.
    for (const char* skipped :
         {"Scheduler", "Add New Appointment", "Quelmaris", "Close Window", ""}) {
        EXPECT_FALSE(Has(entries, skipped)) << skipped;
    }

    // OK with nothing selected empties the title and replaces the earlier value.
    CModalScript none("Close Window", [](HWND picker) { ClickButton(picker, IDOK); });
    dlg.m_strTitle = "old";
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_TRUE(none.Ran());
    EXPECT_EQ(dlg.m_strTitle, "");
}

TEST_F(CloseWindowPickerTest, TheActionsBrowseButtonPutsThePickedTitleIntoItsBox) {
    std::string chosen, afterCancel;
    bool changed = false;
    CModalScript script(kAddApptCaption, [&](HWND sheet) {
        ShowPage(sheet, 1);
        HWND adv = CurrentPage(sheet);
        // The double click alone must close the picker and hand back its title.
        CModalScript pick("Close Window", [](HWND picker) {
            ::SendDlgItemMessageA(picker, IDC_CLOSE_LIST, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>("Edit Appointment"));
            ::SendMessageA(picker, WM_COMMAND, MAKEWPARAM(IDC_CLOSE_LIST, LBN_DBLCLK),
                           reinterpret_cast<LPARAM>(::GetDlgItem(picker, IDC_CLOSE_LIST)));
        });
        // If the double click does not close the picker, the watchdog cancels it within five
        // seconds, so ClickButton returns.
        CWatchdog watchdog;
        ClickButton(adv, IDC_ADV_BROWSE_WINDOW);
        chosen = TextOf(::GetDlgItem(adv, IDC_ADV_CLOSE_WINDOW));
        // A picked title marks the sheet as changed and enables Apply.
        changed = ::IsWindowEnabled(::GetDlgItem(sheet, kApplyButton));

        // Cancelling the picker leaves the title already in the box.
        CModalScript cancel("Close Window", [](HWND picker) { ClickButton(picker, IDCANCEL); });
        ClickButton(adv, IDC_ADV_BROWSE_WINDOW);
        afterCancel = TextOf(::GetDlgItem(adv, IDC_ADV_CLOSE_WINDOW));
        Press(sheet, PSBTN_CANCEL);
    });
    CFakeOwner owner;
    RunAddApptSheet(owner, nullptr, CTime(1999, 3, 7, 8, 0, 0));
    ASSERT_TRUE(script.Ran());
    EXPECT_EQ(chosen, "Edit Appointment");
    EXPECT_TRUE(changed);
    EXPECT_EQ(afterCancel, "Edit Appointment");
}

// The Browse buttons of the "Actions" page on the system's own file dialog,
// with files of several kinds in the folders it opens in.
class BrowseTest : public ::testing::Test {
protected:
    // The program files go where the program dialog opens. The .txt file is there so the Programs
    // filter can be seen to hide it.
    void SetUp() override {
        char windows[MAX_PATH] = "";
        ::GetWindowsDirectoryA(windows, sizeof windows);
        m_strMedia = std::string(windows) + "\\Media";
        for (const char* name : {"qm_tool.exe", "qm_run.bat", "qm_old.pif", "qm_notes.txt"}) {
            MakeFile(kPrograms + std::string("\\") + name);
        }
    }
    // Only the files this test made are deleted, and the Media folder is removed only when the
    // test created it.
    void TearDown() override {
        for (const std::string& file : m_files) ::DeleteFileA(file.c_str());
        if (m_bMadeMedia) ::RemoveDirectoryA(m_strMedia.c_str());
    }

    // CREATE_ALWAYS truncates any existing file. If the file cannot be made, the ASSERT returns
    // before the path is recorded, so TearDown leaves it alone.
    void MakeFile(const std::string& path) {
        HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
        ::CloseHandle(file);
        m_files.push_back(path);
    }

    // Returning FALSE stops the enumeration at the first list view found among the dialog's
    // children.
    static BOOL CALLBACK FindFileList(HWND child, LPARAM found) {
        char name[32] = "";
        ::GetClassNameA(child, name, sizeof name);
        if (std::string(name) != WC_LISTVIEWA) return TRUE;
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
    }
    // The names of our files the dialog lists in its folder.
    static std::vector<std::string> ListedTestFiles(HWND box) {
        HWND view = nullptr;
        ::EnumChildWindows(box, &FindFileList, reinterpret_cast<LPARAM>(&view));
        std::vector<std::string> names;
        const int count = static_cast<int>(::SendMessageA(view, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[MAX_PATH] = "";
            LVITEMA item{};
            item.pszText = text;
            item.cchTextMax = sizeof text;
            ::SendMessageA(view, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
            // Only names starting with qm_, the ones this fixture makes, are kept; rfind at
            // position 0 tests that prefix.
            if (std::string(text).rfind("qm_", 0) == 0) names.push_back(text);
        }
        // Sorted, so the comparisons do not depend on the order the view lists its items in.
        std::sort(names.begin(), names.end());
        return names;
    }

    struct CShown {
        std::vector<std::string> filters;
        std::string selectedFilter;
        std::string folder;
        std::vector<std::string> files;
    };

    // Presses a Browse button; the dialog `title` shows, then the file `choose`
    // of its folder is chosen, or, when empty, the dialog is cancelled.
    CShown Browse(HWND page, int button, const char* title, const char* choose) {
        // Cancels the file dialog if it is never matched by the script and stays open.
        CWatchdog watchdog;
        CShown shown;
        CModalScript dialog(title, [&](HWND box) {
            HWND types = ::GetDlgItem(box, kFileTypeBox);
            shown.filters = ComboEntries(types);
            shown.selectedFilter = TextOf(types);
            char folder[MAX_PATH] = "";
            ::SendMessageA(box, CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
            shown.folder = folder;
            shown.files = ListedTestFiles(box);
            // Typing a bare name and pressing OK picks that file from the folder the dialog shows.
            if (*choose != '\0') ::SetDlgItemTextA(box, kFileNameBox, choose);
            ClickButton(box, *choose != '\0' ? IDOK : IDCANCEL);
        });
        ClickButton(page, button);
        EXPECT_TRUE(dialog.Ran()) << title;
        return shown;
    }

    // The folder the program dialog is expected to open in; SetUp puts the program files there.
    static constexpr char kPrograms[] = "C:\\Program Files";
    std::string m_strMedia;
    // Set when the test itself creates the Media folder, which TearDown then removes.
    bool m_bMadeMedia = false;
    std::vector<std::string> m_files;
};

TEST_F(BrowseTest, ProgramAndWavButtonsAskWithTheirFiltersTitlesAndFolders) {
    std::vector<CShown> shown;
    std::string program, programAfterCancel, wav;
    bool changed = false;
    CModalScript script(kAddApptCaption, [&](HWND sheet) {
        ShowPage(sheet, 1);
        HWND adv = CurrentPage(sheet);
        // Choosing a file puts its full path into the Program box and marks the sheet as changed.
        shown.push_back(Browse(adv, IDC_ADV_BROWSE_PROGRAM, "Select A Prorgam", "qm_tool.exe"));
        program = TextOf(::GetDlgItem(adv, IDC_ADV_PROGRAM));
        changed = ::IsWindowEnabled(::GetDlgItem(sheet, kApplyButton));
        // Cancelling leaves the Program box as it was.
        shown.push_back(Browse(adv, IDC_ADV_BROWSE_PROGRAM, "Select A Prorgam", ""));
        programAfterCancel = TextOf(::GetDlgItem(adv, IDC_ADV_PROGRAM));

        // Without the Windows folder's Media folder, then with it.
        if (::GetFileAttributesA(m_strMedia.c_str()) != INVALID_FILE_ATTRIBUTES) {
            ::RemoveDirectoryA(m_strMedia.c_str());
        }
        // With no Media folder, the WAV dialog opens at the root of drive C.
        shown.push_back(Browse(adv, IDC_ADV_BROWSE_WAV, "Select A WAV File", ""));
        m_bMadeMedia = ::CreateDirectoryA(m_strMedia.c_str(), nullptr) != 0;
        MakeFile(m_strMedia + "\\qm_tone.wav");
        // A text file beside the WAV file, so the WAV filter can be seen to hide it.
        MakeFile(m_strMedia + "\\qm_notes.txt");
        shown.push_back(Browse(adv, IDC_ADV_BROWSE_WAV, "Select A WAV File", "qm_tone.wav"));
        wav = TextOf(::GetDlgItem(adv, IDC_ADV_WAV_FILE));
        Press(sheet, PSBTN_CANCEL);
    });
    CFakeOwner owner;
    RunAddApptSheet(owner, nullptr, CTime(1999, 3, 7, 8, 0, 0));
    ASSERT_TRUE(script.Ran());
    ASSERT_EQ(shown.size(), 4u);
    for (int i : {0, 1}) {
        EXPECT_EQ(shown[i].filters, (std::vector<std::string>{"Programs", "All Files"}));
        EXPECT_EQ(shown[i].selectedFilter, "Programs");
        EXPECT_EQ(shown[i].folder, kPrograms);
        EXPECT_EQ(shown[i].files,
                  (std::vector<std::string>{"qm_old.pif", "qm_run.bat", "qm_tool.exe"}));
    }
    EXPECT_EQ(program, kPrograms + std::string("\\qm_tool.exe"));
    EXPECT_TRUE(changed);
    EXPECT_EQ(programAfterCancel, program);
    for (int i : {2, 3}) {
        EXPECT_EQ(shown[i].filters, (std::vector<std::string>{"WAV Files", "All Files"}));
        EXPECT_EQ(shown[i].selectedFilter, "WAV Files");
    }
    EXPECT_EQ(shown[2].folder, "C:\\");
    EXPECT_TRUE(m_bMadeMedia);
    EXPECT_EQ(shown[3].folder, m_strMedia);
    // Only the WAV file is listed once Media exists, because the WAV filter is selected.
    EXPECT_EQ(shown[3].files, std::vector<std::string>{"qm_tone.wav"});
    EXPECT_EQ(wav, m_strMedia + "\\qm_tone.wav");
}

}  // namespace
