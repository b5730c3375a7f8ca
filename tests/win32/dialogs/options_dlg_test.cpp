// The Options dialog as the main window's system menu opens it: what it
// starts from, what OK stores and applies, and what the main window does
// with its switches afterwards.
#include <functional>
#include <memory>
#include <string>

#include "core/schedule/appt_store.h"
#include "dialog_input.h"
#include "ink.h"
#include "modal_script.h"
#include "started_app_fixture.h"
#include "win32/app/startup_shortcut.h"
#include "win32/dialogs/options_dlg.h"

namespace {

// Controls of the system's file dialog.
constexpr int kFileNameBox = 0x47C;
// Has the same value as kFontFaceBox; the two belong to different system dialogs.
constexpr int kFileTypeBox = 0x470;

// Any failure of the attribute query counts as absent, not only a missing path.
bool Exists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The start-up link that the Options start-up switch creates and removes. SetUp and TearDown
// delete it so no test sees one left by another.
std::string LinkPath() {
    return StartupFolder() + "Quelmaris.LNK";
}

bool IsChecked(HWND dialog, int id) {
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// Sets a check box or radio button the way a click leaves it.
void SetChecked(HWND dialog, int id, bool checked) {
    ::CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

// CheckRadioButton checks id and clears every other button from first to last, so the range must
// span the whole group.
void PickRadio(HWND dialog, int first, int last, int id) {
    ::CheckRadioButton(dialog, first, last, id);
}

// The object of the dialog running in `dialog`.
COptionsDlg& OptionsOf(HWND dialog) {
    // The object pointer is read from DWLP_USER. The cast is valid only if the dialog stored its
    // COptionsDlg there before the script runs.
    return *reinterpret_cast<COptionsDlg*>(::GetWindowLongPtrA(dialog, DWLP_USER));
}

class OptionsDlgTest : public StartedAppTest {
protected:
    void SetUp() override {
        StartedAppTest::SetUp();
        ::DeleteFileA(LinkPath().c_str());
        // A fixed clock makes the current month known, so tests can compare the displayed month
        // index after browsing ends.
        SetClockSource([] { return LocalClock(1999, 3, 14, 12, 0, 0); });
    }

    void TearDown() override {
        StartedAppTest::TearDown();
        ::DeleteFileA(LinkPath().c_str());
    }

    // Opens Options from the system menu; `inDialog` runs in it and ends it.
    // The main window's posted follow-ups are handled before it returns.
    void RunOptions(const std::function<void(HWND)>& inDialog) {
        // The script is set up before the system command is sent, because the modal dialog runs
        // inside that SendMessage call.
        CModalScript script("Options", inDialog);
        m_wnd->SendMessage(WM_SYSCOMMAND, IDM_OPTIONS, 0);
        ASSERT_TRUE(script.Ran());
        PumpMessages();
    }
};

}  // namespace

TEST_F(OptionsDlgTest, StartsFromTheCurrentStateAndOkAtOnceKeepsItAll) {
    Store("Quelmaris", "WavToPlay", "C:\\windows\\Media\\alarm.wav");
    Store("Quelmaris", "BottomBar", "Month");
    Store("Quelmaris", "ShowAppt", "2");
    Store("Quelmaris", "SetInSysTray", "0");
    Start();
    // Already there: the box starts checked.
    HANDLE link = ::CreateFileA(LinkPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(link, INVALID_HANDLE_VALUE);
    ::CloseHandle(link);
    // Font and colour keys are sampled as joined strings, so one comparison after OK shows they
    // were not rewritten.
    const std::string fontBefore = Stored("Fonts", "MonthFont") + Stored("Fonts", "ClockBold");
    const std::string colourBefore = Stored("Colors", "DaysR") + Stored("Colors", "BackgroundG");
    // Keys that must be written again, and keys that must not be touched.
    for (const char* key : {"BottomBar", "SetInSysTray", "WavToPlay", "ShowAppt"}) {
        // Passing nullptr removes the key. After an unchanged OK, BottomBar, SetInSysTray and
        // WavToPlay come back with their old values, while ShowAppt stays absent, as the checks
        // below require.
        Store("Quelmaris", key, nullptr);
    }
    m_wnd->ShowWindow(SW_HIDE);

    std::string checks;
    HWND owner = nullptr;
    RunOptions([&](HWND dialog) {
        // The ten ids are read in the order of the expected string, one character per box.
        for (int id : {IDC_OPT_NO_BORDER, IDC_OPT_ON_TOP, IDC_OPT_STARTUP, IDC_OPT_TRAY,
                       IDC_OPT_CLOCK, IDC_OPT_MONTH, IDC_OPT_NO_BAR, IDC_OPT_SCHEDULER_ONLY,
                       IDC_OPT_BOLD, IDC_OPT_ITALIC}) {
            checks += IsChecked(dialog, id) ? '1' : '0';
        }
        owner = ::GetWindow(dialog, GW_OWNER);
        ClickButton(dialog, IDOK);
    });
    // No border, on top, start-up, tray | clock, month, none | scheduler only, bold, italic.
    EXPECT_EQ(checks,
              "0010"
              "010"
              "001");
    // The dialog is owned by the main window even while that window is hidden.
    EXPECT_EQ(owner, m_wnd->m_hWnd);
    EXPECT_EQ(Stored("Quelmaris", "WavToPlay"), "C:\\windows\\Media\\alarm.wav");
    EXPECT_EQ(Stored("Quelmaris", "BottomBar"), "Month");
    EXPECT_EQ(Stored("Quelmaris", "SetInSysTray"), "0");
    // ShowAppt was read at start, and italic shows checked, yet an OK with no changes does not
    // write it again.
    EXPECT_EQ(Stored("Quelmaris", "ShowAppt"), "<missing>");
    EXPECT_EQ(Stored("Quelmaris", "OnTop"), "<missing>");
    EXPECT_EQ(Stored("Quelmaris", "BorderTitle"), "<missing>");
    EXPECT_EQ(Stored("Fonts", "MonthFont") + Stored("Fonts", "ClockBold"), fontBefore);
    EXPECT_EQ(Stored("Colors", "DaysR") + Stored("Colors", "BackgroundG"), colourBefore);
    EXPECT_TRUE(Exists(LinkPath()));
    // With the border switch left off, the caption bits remain set.
    EXPECT_EQ(m_wnd->GetStyle() & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    EXPECT_TRUE(::IsWindowVisible(m_wnd->m_hWnd));
    EXPECT_EQ(::GetForegroundWindow(), m_wnd->m_hWnd);
}

TEST_F(OptionsDlgTest, OkAppliesTheSwitchesAndStoresTheirKeys) {
    Store("Quelmaris", "BottomBar", "Clock");
    Start();
    ASSERT_TRUE(m_wnd->m_trayIcon.IsShown());
    // Browsing when the dialog opens: OK ends it.
    KeyUp(VK_RIGHT);
    ASSERT_TRUE(g_calState->IsBrowsing());
    // Taken while the border is still on, so the later check can measure the shift of the left
    // edge when the border goes.
    const RECT before = m_wnd->GetWindowRect();

    CModalScript script("Options", [&](HWND dialog) {
        SetChecked(dialog, IDC_OPT_ON_TOP, true);
        SetChecked(dialog, IDC_OPT_NO_BORDER, true);
        SetChecked(dialog, IDC_OPT_TRAY, false);
        SetChecked(dialog, IDC_OPT_STARTUP, true);
        PickRadio(dialog, IDC_OPT_CLOCK, IDC_OPT_NO_BAR, IDC_OPT_NO_BAR);
        ClickButton(dialog, IDOK);
    });
    m_wnd->SendMessage(WM_SYSCOMMAND, IDM_OPTIONS, 0);
    ASSERT_TRUE(script.Ran());
    // Browsing has already ended when SendMessage returns, before any posted messages are pumped.
    EXPECT_FALSE(g_calState->IsBrowsing());
    PumpMessages();

    EXPECT_TRUE(::GetWindowLongA(m_wnd->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(Stored("Quelmaris", "OnTop"), "1");
    // With no border, none of the style bits in this mask may remain. The window's left edge moves
    // by one frame width and returns when the border comes back.
    EXPECT_EQ(m_wnd->GetStyle() & 0x00CF0000, 0u);
    EXPECT_EQ(Stored("Quelmaris", "BorderTitle"), "Off");
    EXPECT_EQ(m_wnd->GetWindowRect().left, before.left + g_nFrameCX);
    EXPECT_FALSE(m_wnd->m_trayIcon.IsShown());
    EXPECT_EQ(Stored("Quelmaris", "SetInSysTray"), "0");
    EXPECT_TRUE(Exists(LinkPath()));
    EXPECT_FALSE(g_calState->IsBrowsing());
    // Month index 2 matches the fixed clock, so the month browsed to with the right arrow is no
    // longer shown.
    EXPECT_EQ(g_calState->Displayed().tm_mon, 2);
    EXPECT_TRUE(::IsWindowVisible(m_wnd->m_hWnd));
    EXPECT_EQ(::GetForegroundWindow(), m_wnd->m_hWnd);

    // Back again: each switch undone, the link removed.
    RunOptions([](HWND dialog) {
        // Each switch from the first run is reversed, so the stored keys and window state must
        // return to their starting values.
        SetChecked(dialog, IDC_OPT_ON_TOP, false);
        SetChecked(dialog, IDC_OPT_NO_BORDER, false);
        SetChecked(dialog, IDC_OPT_TRAY, true);
        SetChecked(dialog, IDC_OPT_STARTUP, false);
        ClickButton(dialog, IDOK);
    });
    EXPECT_FALSE(::GetWindowLongA(m_wnd->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(Stored("Quelmaris", "OnTop"), "0");
    EXPECT_EQ(Stored("Quelmaris", "BorderTitle"), "On");
    EXPECT_EQ(m_wnd->GetWindowRect().left, before.left);
    EXPECT_TRUE(m_wnd->m_trayIcon.IsShown());
    EXPECT_EQ(Stored("Quelmaris", "SetInSysTray"), "1");
    EXPECT_FALSE(Exists(LinkPath()));
}

TEST_F(OptionsDlgTest, NoBarHidesTheBottomBarAndStoresNoBar) {
    Store("Quelmaris", "BottomBar", "Clock");
    Start();
    // The clock bar has a height before the change; a hidden bar must later report an empty client
    // rectangle.
    ASSERT_GT(m_wnd->m_pCalendar->m_pBar->GetClientRect().bottom, 0);
    RunOptions([](HWND dialog) {
        PickRadio(dialog, IDC_OPT_CLOCK, IDC_OPT_NO_BAR, IDC_OPT_NO_BAR);
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(m_wnd->m_pCalendar->m_nBottomBar, BAR_NONE);
    EXPECT_EQ(Stored("Quelmaris", "BottomBar"), "NoBar");
    const RECT bar = m_wnd->m_pCalendar->m_pBar->GetClientRect();
    EXPECT_EQ(bar.right, 0);
    EXPECT_EQ(bar.bottom, 0);
}

// Options ends browsing; the bar the user just chose must survive that return.
TEST_F(OptionsDlgTest, ABarChosenWhileBrowsingIsTheOneLeftAfterwards) {
    Store("Quelmaris", "BottomBar", "Clock");
    Start();
    KeyUp(VK_RIGHT);
    // Browsing has switched the shown bar to the month bar, even though Clock is stored. The bar
    // picked in Options must win over the bar that ending browsing would bring back.
    ASSERT_EQ(m_wnd->m_pCalendar->m_nBottomBar, BAR_MONTH);
    RunOptions([](HWND dialog) {
        PickRadio(dialog, IDC_OPT_CLOCK, IDC_OPT_NO_BAR, IDC_OPT_NO_BAR);
        ClickButton(dialog, IDOK);
    });
    EXPECT_FALSE(g_calState->IsBrowsing());
    EXPECT_EQ(m_wnd->m_pCalendar->m_nBottomBar, BAR_NONE);
    EXPECT_EQ(Stored("Quelmaris", "BottomBar"), "NoBar");
}

TEST_F(OptionsDlgTest, ChangingOnlyTheMarkingRedrawsMarkedDaysInItalic) {
    // Not marked at first, so the marks must be found again, not only redrawn.
    Store("Quelmaris", "ShowAppt", "0");
    Start();
    auto appt = std::make_unique<CAppt>();
    appt->m_time = CTime(1999, 3, 10, 9, 30, 0);
    const CAppt copy = *appt;
    // The store takes ownership of the appointment. The copy is kept so the same appointment can
    // be removed from the global store at the end.
    g_apptStore.Add(std::move(appt));
    CMonth& grid = *m_wnd->m_pCalendar->m_pMonth;
    // The marks are found before the cell is first drawn, yet with ShowAppt at 0 nothing shows as
    // marked.
    grid.RefreshMarks();
    CDay& day = *grid.m_apDays[10];
    // What the cell shows, read back from the screen.
    const auto shown = [&] {
        day.UpdateWindow();
        ::GdiFlush();
        return InkOnScreen(day.m_hWnd);
    };
    day.Invalidate();
    // Baseline ink of the unmarked cell. The check after OK compares its count and its slant with
    // this.
    const Ink plain = shown();
    ASSERT_GT(plain.count, 0);

    RunOptions([](HWND dialog) {
        PickRadio(dialog, IDC_OPT_SCHEDULER_ONLY, IDC_OPT_ITALIC, IDC_OPT_ITALIC);
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(Stored("Quelmaris", "ShowAppt"), "2");
    EXPECT_EQ(grid.m_nShowAppt, APPT_ITALIC);
    EXPECT_EQ(day.m_bMarked, 1);
    // Redrawn without being asked again: leaning as italic does, not thicker.
    const Ink marked = shown();
    // The count must stay under 125% of plain, so 400 inked pixels allow fewer than 500. This
    // rules out bold, while the slant must rise by more than 0.1.
    EXPECT_LT(marked.count, plain.count * 5 / 4);
    EXPECT_GT(marked.lean, plain.lean + 0.1);
    g_apptStore.RemoveEqual(copy);
}

TEST_F(OptionsDlgTest, TheWavFileIsKeptChosenOrEmptied) {
    char temp[MAX_PATH];
    ::GetTempPathA(sizeof temp, temp);
    const std::string chosenFile = std::string(temp) + "qm_options_tone.wav";
    HANDLE file = ::CreateFileA(chosenFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);
    char windows[MAX_PATH];
    ::GetWindowsDirectoryA(windows, sizeof windows);
    const std::string media = std::string(windows) + "\\Media";
    const std::string startFolder = Exists(media) ? media : "C:\\";

    struct Case {
        const char* what;
        int fileDialogButton;  // 0: the WAV File button is not pressed
        std::string stored;
    };
    // Not pressing the button keeps the stored file. Choosing stores the temporary file.
    // Cancelling the chooser empties the file rather than keeping the old one.
    const Case cases[] = {
        {"untouched", 0, "C:\\alarm.wav"},
        {"chosen", IDOK, chosenFile},
        {"cancelled", IDCANCEL, ""},
    };
    Store("Quelmaris", "WavToPlay", "C:\\alarm.wav");
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resetting the calendar's file in each case keeps the result of one case from carrying
        // into the next.
        m_wnd->m_pCalendar->SetWavFile("C:\\alarm.wav");
        std::string folderShown;
        std::string filterShown;
        HWND fileOwner = nullptr;
        // Records the folder, filter text and owner the chooser shows. It then types the temporary
        // file's name and presses the case's button, so only IDOK can take that name.
        CModalScript pick("Select A WAV File", [&](HWND dialog) {
            char folder[MAX_PATH] = "";
            ::SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof folder,
                           reinterpret_cast<LPARAM>(folder));
            folderShown = folder;
            filterShown = TextOf(::GetDlgItem(dialog, kFileTypeBox));
            fileOwner = ::GetWindow(dialog, GW_OWNER);
            ::SetDlgItemTextA(dialog, kFileNameBox, chosenFile.c_str());
            ClickButton(dialog, c.fileDialogButton);
        });
        HWND options = nullptr;
        RunOptions([&](HWND dialog) {
            options = dialog;
            // For the untouched case the chooser never opens, which the check on pick.Ran() below
            // confirms.
            if (c.fileDialogButton != 0) ClickButton(dialog, IDC_OPT_WAV_FILE);
            ClickButton(dialog, IDOK);
        });
        EXPECT_EQ(pick.Ran(), c.fileDialogButton != 0);
        if (pick.Ran()) {
            EXPECT_EQ(folderShown, startFolder);
            EXPECT_EQ(filterShown, "WAV Files");
            EXPECT_EQ(fileOwner, options);
        }
        EXPECT_EQ(Stored("Quelmaris", "WavToPlay"), c.stored);
        EXPECT_EQ(m_wnd->m_pCalendar->m_strWavFile, c.stored);
    }
    ::DeleteFileA(chosenFile.c_str());
}

TEST_F(OptionsDlgTest, FontButtonsStartFromTheElementAndOkKeepsFaceStyleAndColour) {
    struct Case {
        int button;
        const char* element;  // font keys
        const char* colour;   // colour keys
        // Both callbacks reach the live calendar element that the button edits, so the values are
        // read after OK has applied the change.
        std::function<CFontRecord&(CCalendar&)> record;
        std::function<COLORREF(CCalendar&)> shownColour;
    };
    const Case cases[] = {
        {IDC_OPT_DAYS, "Month", "Days",
         [](CCalendar& c) -> CFontRecord& { return *c.m_pMonth->m_pFont; },
         [](CCalendar& c) { return c.m_pMonth->m_crDays; }},
        {IDC_OPT_CURRENT_DAY, "CurrentDay", "CurrentDay",
         [](CCalendar& c) -> CFontRecord& { return c.m_pMonth->m_currentDayFont; },
         [](CCalendar& c) { return c.m_pMonth->m_crCurrentDay; }},
        {IDC_OPT_TITLE_DAYS, "Title", "TitleDays",
         [](CCalendar& c) -> CFontRecord& { return *c.m_pTitle->m_pFont; },
         [](CCalendar& c) { return c.m_pTitle->m_crWeekday; }},
        {IDC_OPT_TITLE_SUNDAY, "TitleSunday", "TitleSunday",
         [](CCalendar& c) -> CFontRecord& { return c.m_pTitle->m_sundayFont; },
         [](CCalendar& c) { return c.m_pTitle->m_crSunday; }},
        {IDC_OPT_BOTTOM_BAR, "Clock", "BottomBar",
         [](CCalendar& c) -> CFontRecord& { return *c.m_pBar->m_pFont; },
         [](CCalendar& c) { return c.m_pBar->m_crText; }},
    };
    // Each element starts in a face and colour of its own.
    Store("Fonts", "MonthFont", "Liberation Sans");
    Store("Fonts", "CurrentDayFont", "Tahoma");
    Store("Fonts", "TitleFont", "Liberation Serif");
    Store("Fonts", "TitleSundayFont", "Liberation Sans");
    Store("Fonts", "ClockFont", "Liberation Serif");
    Store("Quelmaris", "BottomBar", "Clock");
    Start();
    CCalendar& calendar = *m_wnd->m_pCalendar;
    const COLORREF chosen = RGB(0, 0, 128);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // Held by reference, so the checks after the dialog see the record as OK left it.
        const CFontRecord& record = c.record(calendar);
        const std::string startFace = record.m_lf.lfFaceName;
        const COLORREF startColour = c.shownColour(calendar);
        std::string faceShown;
        COLORREF colourShown = 0;
        // Records the face and colour the chooser starts with, then picks Liberation Mono, Italic,
        // size 24 and the chosen colour before pressing OK.
        CModalScript font("Font", [&](HWND dialog) {
            faceShown = TextOf(::GetDlgItem(dialog, kFontFaceBox));
            colourShown = SelectedFontColor(dialog);
            PickComboEntry(dialog, kFontFaceBox, "Liberation Mono");
            PickComboEntry(dialog, kFontStyleBox, "Italic");
            PickComboEntry(dialog, kFontSizeBox, "24");
            PickFontColor(dialog, chosen);
            ClickButton(dialog, IDOK);
        });
        RunOptions([&](HWND dialog) {
            ClickButton(dialog, c.button);
            ClickButton(dialog, IDOK);
        });
        ASSERT_TRUE(font.Ran());
        EXPECT_EQ(faceShown, startFace);
        EXPECT_EQ(colourShown, startColour);
        // Face, italic and normal weight are applied. The size 24 is not checked here; another
        // test shows the element keeps its own height.
        EXPECT_STREQ(record.m_lf.lfFaceName, "Liberation Mono");
        EXPECT_EQ(record.m_lf.lfItalic, 1);
        EXPECT_EQ(record.m_lf.lfWeight, FW_NORMAL);
        EXPECT_EQ(c.shownColour(calendar), chosen);
        const std::string element = c.element;
        // Font keys are built from the element name plus a suffix, so Month gives MonthFont,
        // MonthItalic and MonthBold. Colour keys add R, G and B to the colour name, such as DaysR.
        EXPECT_EQ(Stored("Fonts", (element + "Font").c_str()), "Liberation Mono");
        EXPECT_EQ(Stored("Fonts", (element + "Italic").c_str()), "1");
        EXPECT_EQ(Stored("Fonts", (element + "Bold").c_str()), "0");
        const std::string colour = c.colour;
        EXPECT_EQ(Stored("Colors", (colour + "R").c_str()) + "," +
                      Stored("Colors", (colour + "G").c_str()) + "," +
                      Stored("Colors", (colour + "B").c_str()),
                  "0,0,128");
    }
}

TEST_F(OptionsDlgTest, BackgroundButtonRecoloursTheWindowAndStoresIt) {
    Start();
    std::string startShown;
    CModalScript colour("Color", [&](HWND dialog) {
        // The three controls' texts are joined with commas and must match the starting background,
        // 192 each. New values 10, 20 and 30 are then typed in before OK.
        startShown = TextOf(::GetDlgItem(dialog, 706)) + "," + TextOf(::GetDlgItem(dialog, 707)) +
                     "," + TextOf(::GetDlgItem(dialog, 708));
        ::SetDlgItemTextA(dialog, 706, "10");
        ::SetDlgItemTextA(dialog, 707, "20");
        ::SetDlgItemTextA(dialog, 708, "30");
        ClickButton(dialog, IDOK);
    });
    RunOptions([](HWND dialog) {
        ClickButton(dialog, IDC_OPT_BACKGROUND);
        ClickButton(dialog, IDOK);
    });
    ASSERT_TRUE(colour.Ran());
    EXPECT_EQ(startShown, "192,192,192");
    EXPECT_EQ(m_wnd->m_crBackground, RGB(10, 20, 30));
    EXPECT_EQ(m_wnd->m_pCalendar->m_crBackground, RGB(10, 20, 30));
    // The three stored components are joined with nothing between them, so 10, 20 and 30 read as
    // "102030".
    EXPECT_EQ(Stored("Colors", "BackgroundR") + Stored("Colors", "BackgroundG") +
                  Stored("Colors", "BackgroundB"),
              "102030");
}

TEST_F(OptionsDlgTest, ASixHundredWeightIsDrawnAtSixHundredAndStoredAsNotBoldAndTheSizeIsNotKept) {
    Start();
    CClock& bar = *m_wnd->m_pCalendar->m_pBar;
    const LONG height = bar.m_pFont->m_lf.lfHeight;
    // The system's chooser offers only regular and bold: the choice is put in as made.
    RunOptions([](HWND dialog) {
        COptionsDlg& options = OptionsOf(dialog);
        // The dialog's own fields are set directly, because the system chooser cannot produce
        // weight 600. m_bChangedBottomBar marks the bottom bar as edited, so OK applies these
        // values.
        options.m_lfBottomBar = LOGFONTA{};
        options.m_lfBottomBar.lfWeight = 600;
        options.m_lfBottomBar.lfHeight = -40;
        ::lstrcpyA(options.m_lfBottomBar.lfFaceName, "Tahoma");
        options.m_crBottomBar = RGB(1, 2, 3);
        options.m_bChangedBottomBar = 1;
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(bar.m_pFont->m_lf.lfWeight, 600);
    EXPECT_EQ(bar.m_pFont->m_lf.lfHeight, height);  // the element fits its own size
    EXPECT_EQ(bar.m_crText, RGB(1, 2, 3));
    EXPECT_EQ(Stored("Fonts", "ClockFont"), "Tahoma");
    // Drawn at weight 600, yet stored as not bold.
    EXPECT_EQ(Stored("Fonts", "ClockBold"), "0");
}

TEST_F(OptionsDlgTest, WhileAChooserRunsTheDialogRefusesToEndOrOpenAnother) {
    Start();
    m_wnd->ShowWindow(SW_HIDE);
    bool stayedOpen = false;
    bool busy = false;
    // Set up only to catch a colour dialog that must never open. If one did open, it would be
    // cancelled and Ran() would report it.
    CModalScript secondColour("Color", [](HWND dialog) { ClickButton(dialog, IDCANCEL); });
    CModalScript font("Font", [&](HWND dialog) {
        HWND options = ::GetWindow(dialog, GW_OWNER);
        // m_bBusy must be set while the font chooser runs from the Options dialog.
        busy = OptionsOf(options).m_bBusy != 0;
        // OK, Cancel and Background are pressed on the Options dialog while the chooser is open.
        // It must stay open, and no second colour dialog may start.
        ClickButton(options, IDOK);
        ClickButton(options, IDCANCEL);
        ClickButton(options, IDC_OPT_BACKGROUND);
        stayedOpen = ::IsWindow(options) && ::IsWindowVisible(options);
        PickFontColor(dialog, RGB(0, 0, 128));
        ClickButton(dialog, IDOK);
    });
    bool idleAfter = false;
    RunOptions([&](HWND dialog) {
        ClickButton(dialog, IDC_OPT_DAYS);
        // m_bBusy is cleared once the chooser returns, so the dialog accepts its buttons again.
        idleAfter = OptionsOf(dialog).m_bBusy == 0;
        // Cancel drops the chosen colour and the switches.
        SetChecked(dialog, IDC_OPT_ON_TOP, true);
        ClickButton(dialog, IDCANCEL);
    });
    ASSERT_TRUE(font.Ran());
    EXPECT_TRUE(busy);
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(secondColour.Ran());
    EXPECT_TRUE(idleAfter);
    // After Cancel, the Days colour stays RGB(0, 0, 0) both in the calendar and in the stored
    // DaysB. OnTop is never written, and the window does not become topmost.
    EXPECT_EQ(m_wnd->m_pCalendar->m_pMonth->m_crDays, RGB(0, 0, 0));
    EXPECT_EQ(Stored("Colors", "DaysB"), "0");
    EXPECT_EQ(Stored("Quelmaris", "OnTop"), "<missing>");
    EXPECT_FALSE(::GetWindowLongA(m_wnd->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Shown in front whatever the result.
    EXPECT_EQ(::GetForegroundWindow(), m_wnd->m_hWnd);
}
