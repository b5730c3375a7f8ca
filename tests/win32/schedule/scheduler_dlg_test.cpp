// The Scheduler run modally on a store of the test's own, its schedule files in
// a folder of their own, driven from inside its message loop: buttons clicked,
// the appointment sheet filled in and applied, the list read back as records
// and as pixels.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/clock.h"
#include "core/calendar/calendar_state.h"
#include "core/schedule/appt_list_text.h"
#include "dib_surface.h"
#include "modal_script.h"
#include "settings_fixture.h"
#include "win32/resources/resource.h"
#include "win32/schedule/schedule_io_win32.h"
#include "win32/schedule/scheduler_dlg.h"
#include "win32_test_support.h"

namespace {

// The Win32 schedule files as the program has them, but beside a program
// path in the test's folder; messages are collected instead of boxed.
class CFolderScheduleIo : public CWin32ScheduleIo {
public:
    // Makes the program appear to live in the test folder, so the schedule files land there as
    // that path plus .reg_dat or .rep_dat, which TearDown deletes.
    CFolderScheduleIo(std::string program, ErrorSink sink)
        : CWin32ScheduleIo(std::move(sink)), m_strProgram(std::move(program)) {}
    std::string GetExecutablePath() override { return m_strProgram; }

private:
    std::string m_strProgram;
};

using Bytes = std::vector<std::uint8_t>;

// The 68-byte file of one one-time appointment "Call" on 14 March 1999 at 19:34.
const Bytes kCallFile = {0x01, 0,    0,    0, 0x05, 0, 0, 0, 'C',  'a',  'l', 'l', 0,    0x01,
                         0,    0,    0,    0, 0x01, 0, 0, 0, 0,    0x01, 0,   0,   0,    0,
                         0xCF, 0x07, 0,    0, 0x03, 0, 0, 0, 0x0E, 0,    0,   0,   0x13, 0,
                         0,    0,    0x22, 0, 0,    0, 0, 0, 0,    0,    0,   0,   0,    0,
                         0,    0,    0,    0, 0x02, 0, 0, 0, 0x01, 0,    0,   0};

// Every record made here falls in March 1999. Setting repeat puts the record in the store's
// repeating list, as the edit test checks.
CAppt MakeAppt(const char* text, int day, int hour, int minute, bool repeat = false) {
    CAppt appt;
    appt.m_strText = text;
    appt.m_time = CTime(1999, 3, day, hour, minute, 0);
    appt.m_bRepeat = repeat;
    return appt;
}

void AddTo(CApptStore& store, const CAppt& appt) {
    store.Add(std::make_unique<CAppt>(appt));
}

int CountOf(const CApptStore& store) {
    return store.GetOneTime().GetCount() + store.GetRepeating().GetCount();
}

// Whether the record is one of the store's own (not a freed or foreign one).
bool Holds(const CApptStore& store, const CAppt* pAppt) {
    // Compares addresses, not contents, so identical records stay distinct and an entry left on a
    // deleted record is caught.
    for (const CApptList* list : {&store.GetOneTime(), &store.GetRepeating()}) {
        for (int i = 0; i < list->GetCount(); ++i) {
            if (&list->GetAt(i) == pAppt) return true;
        }
    }
    return false;
}

// The list's lines, top to bottom; every entry must name a record of the store.
std::vector<std::string> ListedTexts(const CSchedulerDlg& dlg) {
    std::vector<std::string> texts;
    for (int i = 0; i < dlg.m_list.GetCount(); ++i) {
        const CAppt* pAppt = dlg.m_list.GetAppt(i);
        // Checking membership first keeps ApptListText from reading a freed record, and turns the
        // problem into a test failure with a marker text.
        if (!Holds(dlg.m_workingStore, pAppt)) {
            ADD_FAILURE() << "entry " << i << " names no record of the working store";
            texts.push_back("<dangling>");
            continue;
        }
        texts.push_back(ApptListText(*pAppt));
    }
    return texts;
}

// Selects the entry that names the record.
void SelectRecord(const CSchedulerDlg& dlg, const CAppt* pAppt) {
    for (int i = 0; i < dlg.m_list.GetCount(); ++i) {
        // Matched by address. When no entry names the record, the selection is left as it was.
        if (dlg.m_list.GetAppt(i) == pAppt) dlg.m_list.SetCurSel(i);
    }
}

HWND CurrentPage(HWND sheet) {
    // Controls such as IDC_ADD_TEXT belong to the current page window, not to the sheet, so
    // scripts look them up through this.
    return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

class SchedulerDlgTest : public SettingsFileTest {
protected:
    void SetUp() override {
        SettingsFileTest::SetUp();
        // Pins the clock at 14 March 1999, 12:00:07. s_now is static, so the captureless lambda
        // reads whatever SetNow sets later in the test.
        SetNow(1999, 3, 14);
        SetClockSource([] { return s_now; });
        g_calState = new CCalendarState(180);
        char temp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, temp);
        // The name holds only the process id, so every test of one run uses this same folder.
        // TearDown deletes both files and the folder after each test.
        m_strFolder = std::string(temp) + "qm-scheduler-" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(m_strFolder.c_str(), nullptr);
        m_pIo = std::make_unique<CFolderScheduleIo>(
            m_strFolder + "\\QUELMARIS.EXE",
            [this](const std::string& text) { m_messages.push_back(text); });
        InstallScheduleIo(m_pIo.get());
        // The program's store starts empty, so the records a test adds are its only ones.
        g_apptStore.CopyFrom(CApptStore());
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the store is emptied and the file access uninstalled
        // before the files are removed.
        g_apptStore.CopyFrom(CApptStore());
        InstallScheduleIo(nullptr);
        for (const char* suffix : {".reg_dat", ".rep_dat"}) {
            const std::string path = m_strFolder + "\\QUELMARIS.EXE" + suffix;
            ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileA(path.c_str());
        }
        ::RemoveDirectoryA(m_strFolder.c_str());
        delete g_calState;
        g_calState = nullptr;
        SetClockSource({});
        SettingsFileTest::TearDown();
    }

    static void SetNow(int year, int month, int day) {
        s_now = LocalClock(year, month, day, 12, 0, 7);
    }

    // Runs the Scheduler with `day` selected; once it shows, `script` runs on
    // it and then `endButton` ends it. DoModal's result.
    INT_PTR Run(int day, const std::function<void(CSchedulerDlg&)>& script,
                int endButton = IDCANCEL) {
        CSchedulerDlg dlg(day, 1);
        // The script is armed before DoModal, because DoModal runs its own message loop and does
        // not return until a button ends the dialog. The script runs from inside that loop once
        // the Scheduler window shows.
        CModalScript run("Scheduler", [&](HWND hwnd) {
            script(dlg);
            // This click is what ends DoModal. IDOK commits the working store to g_apptStore and
            // saves it, while IDCANCEL leaves both alone, as the tests below check.
            ClickButton(hwnd, endButton);
        });
        const INT_PTR result = dlg.DoModal();
        // Fails the test if the Scheduler never showed, since then none of the script's checks
        // ran.
        EXPECT_TRUE(run.Ran());
        return result;
    }

    // Clicks `button` of the Scheduler while a script fills in the sheet
    // with this caption and presses its OK.
    static void ThroughSheet(CSchedulerDlg& dlg, int button, const char* caption,
                             const std::function<void(HWND sheet)>& fill) {
        // Armed before the click, because the button opens the sheet modally, and the click
        // returns only after the script has pressed OK.
        CModalScript sheet(caption, [&](HWND hwnd) {
            fill(hwnd);
            ClickButton(hwnd, IDOK);
        });
        ClickButton(dlg.m_hWnd, button);
        EXPECT_TRUE(sheet.Ran()) << caption;
    }

    // "&Add ..." with the time typed, the text typed on the "Add" page.
    static void AddThroughSheet(CSchedulerDlg& dlg, const char* time, const char* text) {
        ::SetDlgItemTextA(dlg.m_hWnd, IDC_SCHED_TIME, time);
        ThroughSheet(dlg, IDC_SCHED_ADD, "Add New Appointment", [&](HWND sheet) {
            ::SetDlgItemTextA(CurrentPage(sheet), IDC_ADD_TEXT, text);
        });
    }

    Bytes FileBytes(const char* suffix) const {
        Bytes bytes;
        CWin32ScheduleIo reader([](const std::string&) {});
        reader.ReadWholeFile(m_strFolder + "\\QUELMARIS.EXE" + suffix, bytes);
        return bytes;
    }

    static inline std::int64_t s_now = 0;
    std::string m_strFolder;
    std::unique_ptr<CFolderScheduleIo> m_pIo;
    std::vector<std::string> m_messages;
};

}  // namespace

TEST_F(SchedulerDlgTest, AddThenOkSavesTheRecordByteForByte) {
    const INT_PTR result = Run(
        14,
        [&](CSchedulerDlg& dlg) {
            EXPECT_FALSE(dlg.m_monthView.Cell(14).m_bMarked);
            // Typed as 7:34PM, the time is listed in the short form 7:34P, and the entry is
            // selected. The 14th becoming marked shows that the month view follows the working
            // store.
            AddThroughSheet(dlg, "7:34PM", "Call");
            EXPECT_EQ(ListedTexts(dlg), std::vector<std::string>{"7:34P Call"});
            EXPECT_EQ(dlg.m_list.GetCurSel(), 0);
            EXPECT_TRUE(dlg.m_monthView.Cell(14).m_bMarked);
            EXPECT_EQ(CountOf(g_apptStore), 0) << "the program's store waits for OK";
            // The time box keeps its text for the next appointment.
            EXPECT_EQ(TextOf(::GetDlgItem(dlg.m_hWnd, IDC_SCHED_TIME)), "7:34PM");
        },
        IDOK);
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(CountOf(g_apptStore), 1);
    // After OK the store is saved: its one record gives the 68 bytes of kCallFile, and the empty
    // repeating list gives four zero bytes.
    EXPECT_EQ(FileBytes(".reg_dat"), kCallFile);
    EXPECT_EQ(FileBytes(".rep_dat"), (Bytes{0, 0, 0, 0}));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(SchedulerDlgTest, BothPagesShownApplyTwiceAndLeaveOneRecord) {
    Run(14, [&](CSchedulerDlg& dlg) {
        ::SetDlgItemTextA(dlg.m_hWnd, IDC_SCHED_TIME, "9:15");
        // 9:15 with no AM or PM is read as morning, 9:15A. Switching to the second page with
        // PSM_SETCURSEL before OK makes both pages apply their fields. The working store must
        // still hold a single record, with the text from the first page and the program from the
        // second.
        ThroughSheet(dlg, IDC_SCHED_ADD, "Add New Appointment", [](HWND sheet) {
            ::SetDlgItemTextA(CurrentPage(sheet), IDC_ADD_TEXT, "Backup");
            ::SendMessageA(sheet, PSM_SETCURSEL, 1, 0);
            ::SetDlgItemTextA(CurrentPage(sheet), IDC_ADV_PROGRAM, "C:\\backup.exe");
        });
        ASSERT_EQ(CountOf(dlg.m_workingStore), 1);
        const CAppt& appt = dlg.m_workingStore.GetOneTime().GetAt(0);
        EXPECT_EQ(appt.m_strText, "Backup");
        EXPECT_EQ(appt.m_strProgram, "C:\\backup.exe");
        EXPECT_EQ(appt.m_time, CTime(1999, 3, 14, 9, 15, 0));
        EXPECT_EQ(ListedTexts(dlg), std::vector<std::string>{"9:15A Backup"});
    });
}

TEST_F(SchedulerDlgTest, EditReplacesTheRecordFromDoubleClickAndOpen) {
    struct Case {
        const char* how;
        std::function<void(CSchedulerDlg&)> open;
    };
    // Both ways of opening an entry must reach the same Edit sheet. The double-click is sent to
    // the dialog as the list's LBN_DBLCLK notification.
    const Case cases[] = {
        {"double-click",
         [](CSchedulerDlg& dlg) {
             ::SendMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SCHED_LIST, LBN_DBLCLK),
                            reinterpret_cast<LPARAM>(dlg.m_list.m_hWnd));
         }},
        {"&Open...", [](CSchedulerDlg& dlg) { ClickButton(dlg.m_hWnd, IDC_SCHED_OPEN); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case starts from the same two records.
        g_apptStore.CopyFrom(CApptStore());
        // Weekly from the 7th: opened on the 14th, it moves to the 14th.
        CAppt gym = MakeAppt("Gym", 7, 18, 0, true);
        gym.m_strArguments = "-old";
        AddTo(g_apptStore, gym);
        AddTo(g_apptStore, MakeAppt("Dentist", 14, 8, 30));
        Run(14, [&](CSchedulerDlg& dlg) {
            // Entry 1 is the weekly Gym. Its listed text begins with an extra byte that the
            // one-time Dentist's lacks.
            ASSERT_EQ(ListedTexts(dlg), (std::vector<std::string>{"8:30A Dentist",
                                                                  "\xA5"
                                                                  "6:00P Gym"}));
            dlg.m_list.SetCurSel(1);
            CModalScript sheet("Edit Appointment", [&](HWND hwnd) {
                ::SetDlgItemTextA(CurrentPage(hwnd), IDC_ADD_TEXT, "Swim");
                ClickButton(hwnd, IDOK);
            });
            c.open(dlg);
            EXPECT_TRUE(sheet.Ran());
            EXPECT_EQ(ListedTexts(dlg), (std::vector<std::string>{"8:30A Dentist",
                                                                  "\xA5"
                                                                  "6:00P Swim"}));
            EXPECT_EQ(dlg.m_list.GetCurSel(), 1);
            ASSERT_EQ(dlg.m_workingStore.GetRepeating().GetCount(), 1);
            const CAppt& swim = dlg.m_workingStore.GetRepeating().GetAt(0);
            // Opened on the 14th, the record takes that date and keeps its 18:00 time and weekly
            // rule. None of the old arguments remain. So the 21st is marked and the 7th is not.
            EXPECT_EQ(swim.m_time, CTime(1999, 3, 14, 18, 0, 0));
            EXPECT_EQ(swim.m_nEvery, 1);
            EXPECT_EQ(swim.m_nUnit, CAppt::unitWeeks);
            EXPECT_EQ(swim.m_strArguments, "");
            // The 7th is no longer a day of it.
            EXPECT_FALSE(dlg.m_monthView.Cell(7).m_bMarked);
            EXPECT_TRUE(dlg.m_monthView.Cell(21).m_bMarked);
        });
    }
}

TEST_F(SchedulerDlgTest, DeleteAndEditNeverLeaveAnEntryOnAFreedRecord) {
    // Identical records: the store removes the first of them, so the entry
    // chosen here, on the second, names a record that stays.
    for (int i = 0; i < 3; ++i) AddTo(g_apptStore, MakeAppt("Gym", 14, 9, 0));
    AddTo(g_apptStore, MakeAppt("Call", 14, 10, 0));
    Run(14, [&](CSchedulerDlg& dlg) {
        const CApptList& oneTime = dlg.m_workingStore.GetOneTime();
        // oneTime refers into the working store, so after each change GetAt(1) names whatever
        // record then sits at that index.
        SelectRecord(dlg, &oneTime.GetAt(1));
        CModalScript sheet("Edit Appointment", [&](HWND hwnd) {
            ::SetDlgItemTextA(CurrentPage(hwnd), IDC_ADD_TEXT, "Swim");
            ClickButton(hwnd, IDOK);
        });
        ClickButton(dlg.m_hWnd, IDC_SCHED_OPEN);
        EXPECT_TRUE(sheet.Ran());
        // The edited record is listed beside the two untouched Gym records, and ListedTexts
        // confirms that every entry still names a live record.
        EXPECT_EQ(ListedTexts(dlg), (std::vector<std::string>{"10:00A Call", "9:00A Gym",
                                                              "9:00A Gym", "9:00A Swim"}));

        SelectRecord(dlg, &oneTime.GetAt(1));
        // Deleting one of two identical Gyms must leave the other Gym's entry on a record that
        // still exists.
        ClickButton(dlg.m_hWnd, IDC_SCHED_DELETE);
        EXPECT_EQ(ListedTexts(dlg),
                  (std::vector<std::string>{"10:00A Call", "9:00A Gym", "9:00A Swim"}));
        EXPECT_EQ(CountOf(dlg.m_workingStore), 3);

        // Delete without a selection does nothing.
        dlg.m_list.SetCurSel(-1);
        ClickButton(dlg.m_hWnd, IDC_SCHED_DELETE);
        EXPECT_EQ(dlg.m_list.GetCount(), 3);
    });
}

TEST_F(SchedulerDlgTest, DeletingRemovesTheMarksTheRecordMade) {
    AddTo(g_apptStore, MakeAppt("Dentist", 14, 8, 30));
    AddTo(g_apptStore, MakeAppt("Choir", 7, 19, 0, true));
    // Weekly from the 7th, Choir marks the 14th and the 28th, and the Dentist also falls on the
    // 14th.
    Run(14, [&](CSchedulerDlg& dlg) {
        EXPECT_TRUE(dlg.m_monthView.Cell(14).m_bMarked);
        EXPECT_TRUE(dlg.m_monthView.Cell(28).m_bMarked);
        dlg.m_list.SetCurSel(1);  // the weekly Choir
        ClickButton(dlg.m_hWnd, IDC_SCHED_DELETE);
        EXPECT_FALSE(dlg.m_monthView.Cell(28).m_bMarked);
        // The 14th stays marked after Choir goes, because the Dentist still falls on it. Only
        // deleting the Dentist clears it.
        EXPECT_TRUE(dlg.m_monthView.Cell(14).m_bMarked);
        dlg.m_list.SetCurSel(0);
        ClickButton(dlg.m_hWnd, IDC_SCHED_DELETE);
        EXPECT_EQ(dlg.m_list.GetCount(), 0);
        EXPECT_FALSE(dlg.m_monthView.Cell(14).m_bMarked);
    });
}

TEST_F(SchedulerDlgTest, PreviousAndNextListTheSelectedDayOfTheMonthShown) {
    struct Step {
        int button;
        const char* caption;
        int selectedDay;
        std::vector<std::string> listed;
    };
    struct MonthWalk {
        int clockMonth;
        int day;
        std::vector<Step> steps;
    };
    // Places one record on the last day of January, February and March 1999. MakeAppt always uses
    // March, so the month is set again afterwards.
    for (const auto& [month, day, text] : std::vector<std::tuple<int, int, const char*>>{
             {1, 31, "Jan end"}, {2, 28, "Feb end"}, {3, 31, "Mar end"}}) {
        CAppt appt = MakeAppt(text, day, 10, 0);
        appt.m_time = CTime(1999, month, day, 10, 0, 0);
        AddTo(g_apptStore, appt);
    }
    // Walking back from 31 March, February shows the selected day as 28, but January shows 31
    // again. The 31 asked for is therefore remembered across the short month. The second walk
    // crosses the year from December 1999 to January 2000 on day 5, where no records fall.
    const MonthWalk walks[] = {
        {3,
         31,
         {{IDC_SCHED_PREVIOUS, "February, 1999", 28, {"10:00A Feb end"}},
          {IDC_SCHED_PREVIOUS, "January, 1999", 31, {"10:00A Jan end"}},
          {IDC_SCHED_NEXT, "February, 1999", 28, {"10:00A Feb end"}},
          {IDC_SCHED_NEXT, "March, 1999", 31, {"10:00A Mar end"}}}},
        {12,
         5,
         {{IDC_SCHED_NEXT, "January, 2000", 5, {}}, {IDC_SCHED_PREVIOUS, "December, 1999", 5, {}}}},
    };
    for (const MonthWalk& walk : walks) {
        // The clock's month decides which month the Scheduler opens on, with walk.day selected:
        // March opens for the first walk and December for the second.
        SetNow(1999, walk.clockMonth, 14);
        Run(walk.day, [&](CSchedulerDlg& dlg) {
            for (const Step& step : walk.steps) {
                SCOPED_TRACE(step.caption);
                ClickButton(dlg.m_hWnd, step.button);
                EXPECT_EQ(TextOf(::GetDlgItem(dlg.m_hWnd, IDC_SCHED_CAPTION)), step.caption);
                EXPECT_EQ(dlg.m_monthView.m_nSelDay, step.selectedDay);
                EXPECT_EQ(dlg.SelectedDate().GetDay(), step.selectedDay);
                EXPECT_EQ(ListedTexts(dlg), step.listed);
            }
        });
    }
}

TEST_F(SchedulerDlgTest, CancelLeavesTheStoreAndTheFilesAlone) {
    AddTo(g_apptStore, MakeAppt("Dentist", 14, 8, 30));
    // Saved first, so there are files to compare against after Cancel.
    ASSERT_TRUE(g_apptStore.SaveSchedule());
    const Bytes oneTime = FileBytes(".reg_dat");
    const Bytes repeating = FileBytes(".rep_dat");
    const CAppt kept = g_apptStore.GetOneTime().GetAt(0);

    // Deleting and adding inside the dialog change only its working store.
    const INT_PTR result = Run(14, [&](CSchedulerDlg& dlg) {
        dlg.m_list.SetCurSel(0);
        ClickButton(dlg.m_hWnd, IDC_SCHED_DELETE);
        AddThroughSheet(dlg, "7:34PM", "Call");
        EXPECT_EQ(ListedTexts(dlg), std::vector<std::string>{"7:34P Call"});
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(CountOf(g_apptStore), 1);
    // Cancel must leave both the program's store and the saved bytes exactly as they were.
    EXPECT_TRUE(g_apptStore.GetOneTime().GetAt(0).IsEqual(kept));
    EXPECT_EQ(FileBytes(".reg_dat"), oneTime);
    EXPECT_EQ(FileBytes(".rep_dat"), repeating);
}

TEST_F(SchedulerDlgTest, AFailedSaveKeepsTheOldFileAndTellsTheUser) {
    AddTo(g_apptStore, MakeAppt("Dentist", 14, 8, 30));
    ASSERT_TRUE(g_apptStore.SaveSchedule());
    const Bytes oneTime = FileBytes(".reg_dat");
    const std::string path = m_strFolder + "\\QUELMARIS.EXE.reg_dat";
    // Another program holds the file open and shares it with no one.
    const HANDLE lock = ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    // The Scheduler's OK saves while the lock is still held, so the save fails. The lock is
    // released only after DoModal returns.
    const INT_PTR result = Run(
        14, [&](CSchedulerDlg& dlg) { AddThroughSheet(dlg, "7:34PM", "Call"); }, IDOK);
    ::CloseHandle(lock);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(CountOf(g_apptStore), 2) << "the program's store has the changes all the same";
    EXPECT_EQ(FileBytes(".reg_dat"), oneTime);
    ASSERT_EQ(m_messages.size(), 1u);
    // Only the message prefix is checked, because a file locked this way may report access denied
    // or a sharing violation, and these give different cause numbers.
    EXPECT_EQ(m_messages[0].rfind("Saving Schedule File Failed (", 0), 0u) << m_messages[0];
}

TEST_F(SchedulerDlgTest, ATimeItCannotReadIsRefusedWithAMessage) {
    std::string message;
    Run(14, [&](CSchedulerDlg& dlg) {
        ::SetDlgItemTextA(dlg.m_hWnd, IDC_SCHED_TIME, "7:34x");
        CModalScript box("Quelmaris 5.0", [&](HWND hwnd) {
            message = TextOf(::GetDlgItem(hwnd, 0xFFFF));
            ::PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
        });
        // Armed only to prove that the sheet never opens; box reads the message text and posts
        // IDOK to close it.
        CModalScript sheet("Add New Appointment", [](HWND hwnd) { ClickButton(hwnd, IDCANCEL); });
        ClickButton(dlg.m_hWnd, IDC_SCHED_ADD);
        EXPECT_TRUE(box.Ran());
        EXPECT_FALSE(sheet.Ran());
        // The refused text stays in the box for the user to correct, and nothing is added.
        EXPECT_EQ(TextOf(::GetDlgItem(dlg.m_hWnd, IDC_SCHED_TIME)), "7:34x");
        EXPECT_EQ(CountOf(dlg.m_workingStore), 0);
    });
    EXPECT_EQ(message, "Error In Time Format.\nUse, For Example: 7:34PM or 19:34");
}

TEST_F(SchedulerDlgTest, TheListSortsByItsTextsAndDrawsEachEntry) {
    AddTo(g_apptStore, MakeAppt("Lunch", 14, 13, 0));
    AddTo(g_apptStore, MakeAppt("Gym", 7, 8, 0, true));
    AddTo(g_apptStore, MakeAppt("Early", 14, 9, 0));
    AddTo(g_apptStore, MakeAppt("Late", 14, 10, 0));
    Run(14, [&](CSchedulerDlg& dlg) {
        const std::vector<std::string> texts = ListedTexts(dlg);
        // The order follows the texts rather than the clock: 10:00A Late is listed above 9:00A
        // Early.
        EXPECT_EQ(texts, (std::vector<std::string>{"10:00A Late", "9:00A Early",
                                                   "\xA5"
                                                   "8:00A Gym",
                                                   "1:00P Lunch"}));
        dlg.m_list.SetCurSel(1);
        // Forces any pending paint after the selection change before the pixels are read.
        dlg.m_list.UpdateWindow();

        // What the entries should look like, drawn by GDI alone.
        const RECT client = dlg.m_list.GetClientRect();
        const int width = client.right;
        // Four entries of 17 pixels each make 68 rows to compare.
        const int height = 4 * 17;
        ASSERT_GE(client.bottom, height);
        CDibSurface expected(width, height);
        const HDC expectedDc = expected.m_hDC;
        // Expected look: a 15-pixel bold font, each entry filled yellow with black text one pixel
        // below its top, framed in black for the selected entry 1 and in grey otherwise.
        const CFont font(::CreateFontA(15, 0, 0, 0, 700, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                       OUT_TT_ONLY_PRECIS, 0, 0, VARIABLE_PITCH | FF_SWISS,
                                       "Times New Roman"));
        CSelectObject selectFont(expectedDc, font);
        const CBrush yellow(::CreateSolidBrush(RGB(255, 255, 128)));
        const CBrush grey(::CreateSolidBrush(RGB(192, 192, 192)));
        const CBrush black(::CreateSolidBrush(RGB(0, 0, 0)));
        ::SetTextColor(expectedDc, RGB(0, 0, 0));
        ::SetBkColor(expectedDc, RGB(255, 255, 128));
        for (int i = 0; i < 4; ++i) {
            const RECT entry{0, i * 17, width, i * 17 + 17};
            ::FillRect(expectedDc, &entry, yellow);
            ::TextOutA(expectedDc, 0, entry.top + 1, texts[i].c_str(),
                       static_cast<int>(texts[i].size()));
            ::FrameRect(expectedDc, &entry, i == 1 ? black : grey);
        }
        std::vector<DWORD> drawn;
        {
            CClientDC listDc(dlg.m_list.m_hWnd);
            drawn = DcPixels(listDc, 0, 0, width, height);
        }
        const std::vector<DWORD> painted = expected.Pixels();
        int differing = 0;
        // Counts the differing pixels instead of failing on each one, so a single failure reports
        // how much differs.
        for (int i = 0; i < width * height; ++i) differing += painted[i] != drawn[i];
        EXPECT_EQ(differing, 0) << "of " << width * height << " pixels";
    });
}

TEST_F(SchedulerDlgTest, TheDialogManagerCanMoveTheDefaultButton) {
    Run(14, [&](CSchedulerDlg& dlg) {
        ::SendMessageA(dlg.m_hWnd, DM_SETDEFID, IDC_SCHED_ADD, 0);
        const LRESULT defId = ::SendMessageA(dlg.m_hWnd, DM_GETDEFID, 0, 0);
        EXPECT_EQ(HIWORD(defId), DC_HASDEFID);
        EXPECT_EQ(LOWORD(defId), IDC_SCHED_ADD);
    });
}
