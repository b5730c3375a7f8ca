// The reminder as it opens on template 121, and its alarm's sounds and their
// timing, recorded through a sound sink in place of the system's sounds.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "dialog_input.h"
#include "modal_script.h"
#include "win32/resources/resource.h"
#include "win32/schedule/alarm_sound.h"
#include "win32/schedule/reminder_dlg.h"
#include "win32_test_support.h"

namespace {

constexpr char kCaption[] = "You Have An Appointment:";

class CStopwatch {
public:
    CStopwatch() {
        ::QueryPerformanceFrequency(&m_frequency);
        ::QueryPerformanceCounter(&m_start);
    }
    long ElapsedMs() const {
        LARGE_INTEGER now;
        ::QueryPerformanceCounter(&now);
        return static_cast<long>((now.QuadPart - m_start.QuadPart) * 1000 / m_frequency.QuadPart);
    }

private:
    LARGE_INTEGER m_frequency;
    LARGE_INTEGER m_start;
};

// What sounded and when, in milliseconds from the start of DoModal. Each call
// returns at once; given the system's sink, it also passes the calls on, so
// the sounds really play. The action given to WhenCounted runs as the counted
// sound is made.
class CRecordingSink : public ISoundSink {
public:
    enum class Kind { Beep, StartSweeps, StopSweeps };
    struct Sound {
        long nAtMs;
        Kind kind;
        unsigned nDelayMs;
    };
    explicit CRecordingSink(ISoundSink* pThrough = nullptr) : m_pThrough(pThrough) {
        InstallSoundSink(this);
    }
    ~CRecordingSink() override { InstallSoundSink(nullptr); }
    void Beep() override {
        Record({m_clock.ElapsedMs(), Kind::Beep, 0});
        if (m_pThrough != nullptr) m_pThrough->Beep();
    }
    void StartSweeps(unsigned nDelayMs) override {
        Record({m_clock.ElapsedMs(), Kind::StartSweeps, nDelayMs});
        if (m_pThrough != nullptr) m_pThrough->StartSweeps(nDelayMs);
    }
    void StopSweeps() override {
        Record({m_clock.ElapsedMs(), Kind::StopSweeps, 0});
        if (m_pThrough != nullptr) m_pThrough->StopSweeps();
    }
    void Restart() { m_clock = CStopwatch(); }
    long ElapsedMs() const { return m_clock.ElapsedMs(); }
    void WhenCounted(std::size_t nCount, std::function<void()> action) {
        m_nAwaited = nCount;
        m_onAwaited = std::move(action);
    }

    std::vector<Sound> m_sounds;

private:
    void Record(const Sound& sound) {
        m_sounds.push_back(sound);
        if (m_sounds.size() == m_nAwaited) m_onAwaited();
    }

    ISoundSink* m_pThrough;
    CStopwatch m_clock;
    std::size_t m_nAwaited = 0;
    std::function<void()> m_onAwaited;
};

// An action once the time has passed, from a thread timer that the modal
// loop dispatches.
class COneShot {
public:
    COneShot(UINT afterMs, std::function<void()> action)
        : m_action(std::move(action)), m_id(::SetTimer(nullptr, 0, afterMs, &COneShot::OnTimer)) {
        Pending()[m_id] = this;
    }
    ~COneShot() { Stop(); }
    COneShot(const COneShot&) = delete;
    COneShot& operator=(const COneShot&) = delete;

private:
    void Stop() {
        if (Pending().erase(m_id) != 0) ::KillTimer(nullptr, m_id);
    }
    static std::map<UINT_PTR, COneShot*>& Pending() {
        static std::map<UINT_PTR, COneShot*> pending;
        return pending;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
        const auto it = Pending().find(id);
        if (it == Pending().end()) return;
        COneShot* shot = it->second;
        shot->Stop();
        shot->m_action();
    }

    std::function<void()> m_action;
    UINT_PTR m_id;
};

// How the user closes the reminder.
enum class Closing { Ok, Cancel, Escape };

// The user's closing input through the reminder's queue: it comes after the
// message being handled and before any timer that is due.
void PostClosing(Closing closing) {
    HWND dialog = ::FindWindowA(nullptr, kCaption);
    ASSERT_NE(dialog, nullptr) << "no reminder to close";
    if (closing == Closing::Escape) {
        ::PostMessageA(::GetDlgItem(dialog, IDOK), WM_KEYDOWN, VK_ESCAPE, 1);
        return;
    }
    const int button = closing == Closing::Ok ? IDOK : IDCANCEL;
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, button)));
}

CReminderContent Content(bool continuous, bool repeat, const char* unit, const char* every) {
    return {"Dentist\r\nBring the card",      continuous, repeat, unit, every,
            "Sunday, March 14, 1999\n7:34 Pm"};
}

// Runs a reminder and closes it once it has made the count of sounds and
// holdMs more have passed; the sounds it made, also in a while after it closed.
std::vector<CRecordingSink::Sound> SoundsUntilClosed(const CReminderContent& content,
                                                     Closing closing, std::size_t count,
                                                     UINT holdMs, INT_PTR& result) {
    CRecordingSink sink;
    std::optional<COneShot> hold;
    sink.WhenCounted(count, [&] { hold.emplace(holdMs, [closing] { PostClosing(closing); }); });
    // Ends the test should the sounds never come.
    const COneShot giveUp(20000, [closing] { PostClosing(closing); });
    CReminderDlg dialog(content);
    sink.Restart();
    result = dialog.DoModal();
    // Nothing more sounds once it is closed.
    const DWORD end = ::GetTickCount() + 800;
    while (::GetTickCount() < end) {
        PumpMessages();
        ::Sleep(10);
    }
    return sink.m_sounds;
}

}  // namespace

TEST(ReminderDlgTest, ShowsTheAppointmentWithOnlyOkCancelAndSnoozeUsable) {
    struct Case {
        CReminderContent content;
        const char* everyShown;
        const char* unitShown;
    };
    const Case cases[] = {
        // A count that is not in the list stands in the box's edit field.
        {Content(true, true, "Day(s)", "10"), "10", "Day(s)"},
        {Content(false, false, "Week(s)", "1"), "1", "Week(s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.strEveryText + " " + c.content.strUnitText);
        CRecordingSink silent;
        bool seen = false;
        CModalScript script(kCaption, [&](HWND dialog) {
            seen = true;
            auto item = [dialog](int id) { return ::GetDlgItem(dialog, id); };
            EXPECT_EQ(TextOf(dialog), kCaption);
            EXPECT_FALSE(::GetWindowLongA(dialog, GWL_STYLE) & WS_SYSMENU) << "a close box";
            EXPECT_EQ(TextOf(item(IDC_REM_TEXT)), c.content.strText);
            EXPECT_EQ(TextOf(item(IDC_REM_DATE)), c.content.strDateLine);
            EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_REM_CONTINUOUS),
                      c.content.bContinuous ? 1u : 0u);
            EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_REM_REPEAT), c.content.bRepeat ? 1u : 0u);
            EXPECT_EQ(ComboEntries(item(IDC_REM_EVERY)),
                      (std::vector<std::string>{"1", "2", "5", "6"}));
            EXPECT_EQ(TextOf(item(IDC_REM_EVERY)), c.everyShown);
            EXPECT_EQ(ComboEntries(item(IDC_REM_UNIT)),
                      (std::vector<std::string>{"Day(s)", "Month(s)", "Week(s)", "Year(s)"}));
            EXPECT_EQ(TextOf(item(IDC_REM_UNIT)), c.unitShown);

            for (int id : {IDC_REM_CONTINUOUS, IDC_REM_REPEAT, IDC_REM_EVERY, IDC_REM_UNIT})
                EXPECT_FALSE(::IsWindowEnabled(item(id))) << id;
            for (int id : {IDC_REM_TEXT, IDOK, IDCANCEL, IDC_REM_SNOOZE_MINUTES, IDC_REM_SNOOZE})
                EXPECT_TRUE(::IsWindowEnabled(item(id))) << id;
            EXPECT_EQ(TextOf(item(IDC_REM_SNOOZE_MINUTES)), "5");
            EXPECT_TRUE(::GetWindowLongA(item(IDC_REM_TEXT), GWL_STYLE) & ES_READONLY);

            LOGFONTA font{};
            const auto hFont =
                reinterpret_cast<HFONT>(::SendMessageA(item(IDC_REM_DATE), WM_GETFONT, 0, 0));
            ASSERT_EQ(::GetObjectA(hFont, sizeof font, &font), static_cast<int>(sizeof font));
            EXPECT_STREQ(font.lfFaceName, "Times New Roman");
            EXPECT_EQ(font.lfHeight, 18);
            EXPECT_EQ(font.lfWeight, FW_BOLD);
            EXPECT_TRUE(font.lfItalic);
            ClickButton(dialog, IDOK);
        });
        CReminderDlg dialog(c.content);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(seen);
    }
}

TEST(ReminderDlgTest, BeepsFourTimesFromOneAndAHalfSecondsThen350MsApart) {
    INT_PTR result = 0;
    const auto sounds =
        SoundsUntilClosed(Content(false, false, "Week(s)", "1"), Closing::Ok, 4, 1000, result);
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(sounds.size(), 4u) << "beeps while open for a second after the fourth";
    for (const auto& sound : sounds)
        EXPECT_EQ(sound.kind, CRecordingSink::Kind::Beep) << "not a beep at " << sound.nAtMs;
    // Timers may come late on a busy machine, never early.
    EXPECT_GE(sounds[0].nAtMs, 1480);
    EXPECT_LE(sounds[0].nAtMs, 2100);
    for (std::size_t i = 1; i < sounds.size(); ++i) {
        const long gap = sounds[i].nAtMs - sounds[i - 1].nAtMs;
        EXPECT_GE(gap, 330) << "before beep " << i + 1;
        EXPECT_LE(gap, 700) << "before beep " << i + 1;
    }
}

TEST(ReminderDlgTest, ContinuousSoundStartsOnceAfterTwoAndAHalfSecondsAndStopsOnClosing) {
    const struct {
        Closing closing;
        INT_PTR result;
    } cases[] = {{Closing::Ok, IDOK}, {Closing::Cancel, IDCANCEL}, {Closing::Escape, IDCANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.closing));
        INT_PTR result = 0;
        // Closed during the first sweep.
        const auto sounds =
            SoundsUntilClosed(Content(true, false, "Week(s)", "1"), c.closing, 1, 3000, result);
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(sounds.size(), 2u) << "one start and one stop";
        EXPECT_EQ(sounds[0].kind, CRecordingSink::Kind::StartSweeps);
        EXPECT_EQ(sounds[0].nDelayMs, 2500u);
        EXPECT_LT(sounds[0].nAtMs, 1000) << "started when the reminder opened";
        EXPECT_EQ(sounds[1].kind, CRecordingSink::Kind::StopSweeps);
        EXPECT_GE(sounds[1].nAtMs, 2980) << "stopped before it was closed";
    }
}

// With the system's sounds, a click sent from another thread during a sweep,
// as the user's input arrives, is answered at once.
TEST(ReminderDlgTest, ClickDuringTheSweepIsAnsweredWithin100Ms) {
    ISoundSink& system = GetSoundSink();
    CRecordingSink sink(&system);
    std::atomic<long> nSentAtMs = -1;
    std::jthread user;
    sink.WhenCounted(1, [&] {
        user = std::jthread([&] {
            // In the first sweep, which sounds from 2.5 s to 3.8 s.
            while (sink.ElapsedMs() < 3000) ::Sleep(5);
            nSentAtMs = sink.ElapsedMs();
            PostClosing(Closing::Ok);
        });
    });
    // Ends the test should the sweeps never start.
    const COneShot giveUp(20000, [] { PostClosing(Closing::Ok); });
    CReminderDlg dialog(Content(true, false, "Week(s)", "1"));
    sink.Restart();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(sink.m_sounds.size(), 2u);
    ASSERT_EQ(sink.m_sounds[1].kind, CRecordingSink::Kind::StopSweeps);
    EXPECT_LE(sink.m_sounds[1].nAtMs - nSentAtMs, 100)
        << "click sent at " << nSentAtMs << " ms, answered at " << sink.m_sounds[1].nAtMs;
}

TEST(ReminderDlgTest, SnoozeTakesOneToA1440MinutesAndOkClosesWhateverTheBoxHolds) {
    const struct {
        const char* typed;
        INT_PTR result;  // of DoModal
        int minutes;
        const char* refusal;
    } cases[] = {
        {"1", IDC_REM_SNOOZE, 1, ""},
        {"1440", IDC_REM_SNOOZE, 1440, ""},
        {"0", IDOK, 5, "Please enter a number between 1 and 1440."},
        {"1441", IDOK, 5, "Please enter a number between 1 and 1440."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CRecordingSink silent;
        std::string refusal;
        CModalScript box("Quelmaris 5.0", [&](HWND hwnd) {
            refusal = MessageBoxText(hwnd);
            ::PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
        });
        CModalScript script(kCaption, [&](HWND dialog) {
            ::SetDlgItemTextA(dialog, IDC_REM_SNOOZE_MINUTES, c.typed);
            ClickButton(dialog, IDC_REM_SNOOZE);
            // Handled only when the dialog is still open after Snooze.
            ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        CReminderDlg dialog(Content(false, false, "Day(s)", "1"));
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.m_nSnoozeMinutes, c.minutes);
        EXPECT_EQ(refusal, c.refusal);
    }
}
