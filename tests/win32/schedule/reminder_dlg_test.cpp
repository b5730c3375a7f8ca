// The reminder as it opens on template 121, and its alarm's sounds and their
// timing, recorded through a sound sink in place of the system's sounds.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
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

// What sounded and when, in milliseconds from the start of DoModal. A beep
// has frequency 0. The tones return at once, so the timer alone sets the pace.
// The action given to WhenCounted runs as the counted sound is made.
class CRecordingSink : public ISoundSink {
public:
    struct Sound {
        long nAtMs;
        unsigned nFrequency;
        unsigned nMilliseconds;
    };
    CRecordingSink() { InstallSoundSink(this); }
    ~CRecordingSink() override { InstallSoundSink(nullptr); }
    void Beep() override { Record({m_clock.ElapsedMs(), 0, 0}); }
    void Tone(unsigned nFrequency, unsigned nMilliseconds) override {
        Record({m_clock.ElapsedMs(), nFrequency, nMilliseconds});
    }
    void Restart() { m_clock = CStopwatch(); }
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

// A click on the reminder's button through its queue: it comes after the
// message being handled and before any timer that is due.
void PostClick(int button) {
    HWND dialog = ::FindWindowA(nullptr, kCaption);
    ASSERT_NE(dialog, nullptr) << "no reminder to click";
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, button)));
}

CReminderContent Content(bool continuous, bool repeat, const char* unit, const char* every) {
    return {"Dentist\r\nBring the card",      continuous, repeat, unit, every,
            "Sunday, March 14, 1999\n7:34 Pm"};
}

// Runs a reminder and clicks the button once it has made the count of sounds
// and holdMs more have passed (0: before its next timer); the sounds it made,
// also in a while after it closed.
std::vector<CRecordingSink::Sound> SoundsUntilClosed(const CReminderContent& content, int button,
                                                     std::size_t count, UINT holdMs,
                                                     INT_PTR& result) {
    CRecordingSink sink;
    std::optional<COneShot> hold;
    sink.WhenCounted(count, [&] {
        if (holdMs == 0)
            PostClick(button);
        else
            hold.emplace(holdMs, [button] { PostClick(button); });
    });
    // Ends the test should the sounds never come.
    const COneShot giveUp(20000, [button] { PostClick(button); });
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

TEST(ReminderDlgTest, ShowsTheAppointmentWithOnlyOkAndCancelUsable) {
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
            for (int id : {IDC_REM_TEXT, IDOK, IDCANCEL})
                EXPECT_TRUE(::IsWindowEnabled(item(id))) << id;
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
        SoundsUntilClosed(Content(false, false, "Week(s)", "1"), IDOK, 4, 1000, result);
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(sounds.size(), 4u) << "beeps while open for a second after the fourth";
    for (const auto& sound : sounds) EXPECT_EQ(sound.nFrequency, 0u) << "a tone among the beeps";
    // Timers may come late on a busy machine, never early.
    EXPECT_GE(sounds[0].nAtMs, 1480);
    EXPECT_LE(sounds[0].nAtMs, 2100);
    for (std::size_t i = 1; i < sounds.size(); ++i) {
        const long gap = sounds[i].nAtMs - sounds[i - 1].nAtMs;
        EXPECT_GE(gap, 330) << "before beep " << i + 1;
        EXPECT_LE(gap, 700) << "before beep " << i + 1;
    }
}

TEST(ReminderDlgTest, ContinuousSoundSweepsUpFrom600To680HzUntilCancel) {
    INT_PTR result = 0;
    // Cancel clicked during the second sweep takes effect once it is over.
    const auto sounds =
        SoundsUntilClosed(Content(true, false, "Week(s)", "1"), IDCANCEL, 34, 0, result);
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(sounds.size(), 34u) << "two sweeps of 17 tones";
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i].nFrequency, 600u + 5u * (i % 17)) << "tone " << i;
        EXPECT_EQ(sounds[i].nMilliseconds, 15u) << "tone " << i;
    }
    EXPECT_GE(sounds[0].nAtMs, 1480);
    EXPECT_LE(sounds[0].nAtMs, 2100);
    const long pause = sounds[17].nAtMs - sounds[16].nAtMs;
    EXPECT_GE(pause, 730);
    EXPECT_LE(pause, 1100);
}
