// The missed list and the record kept across runs: what a start lists after
// the recorded minute (judged by python-dateutil), a run ended in the middle
// of a firing, and snoozes due before and after a restart.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/schedule/alarm_engine.h"
#include "recording_actions.h"
#include "zone_guard.h"

namespace {

#include "missed_reference.inc"

// One row of the generated appointment table, holding its first occurrence as local fields, its
// unit and its repeat count.
struct CReferenceAppt {
    const char* szText;
    int first[5];  // year, month, day, hour, minute
    int nUnit;     // -1: one-time
    int nEvery;
};

// One reference case: the minute an earlier run recorded as checked, the clock second at which the
// next run starts, and the missed lines expected.
struct CReferenceCase {
    const char* szName;
    const char* szRecorded;
    std::int64_t nStart;  // clock seconds
    const char* szLines;  // "line\n" each
};

// MISSED_APPOINTMENTS and MISSED_CASES come from the included table and expand to the two
// initialiser lists.
const CReferenceAppt REFERENCE_APPTS[] = {MISSED_APPOINTMENTS};
const CReferenceCase REFERENCE_CASES[] = {MISSED_CASES};

void AddReferenceAppts(CApptStore& store) {
    for (const CReferenceAppt& r : REFERENCE_APPTS) {
        auto pAppt = std::make_unique<CAppt>();
        pAppt->m_strText = r.szText;
        pAppt->m_time = CTime(r.first[0], r.first[1], r.first[2], r.first[3], r.first[4], 0);
        // A one-time row is stored as not repeating and gets unitWeeks, the same unit that a
        // default CAppt has.
        pAppt->m_bRepeat = r.nUnit >= 0;
        pAppt->m_nUnit = r.nUnit >= 0 ? r.nUnit : CAppt::unitWeeks;
        pAppt->m_nEvery = r.nEvery;
        store.Add(std::move(pAppt));
    }
}

// Flattens every dialog's lines into one text with a newline after each line, the form that
// szLines uses.
std::string Joined(const std::vector<std::vector<std::string>>& lists) {
    std::string text;
    for (const auto& lines : lists)
        for (const std::string& strLine : lines) text += strLine + "\n";
    return text;
}

class MissedListTest : public ::testing::Test {
protected:
    CZoneGuard m_zone{"Europe/Berlin"};
    // The engines read m_now through a lambda each time they ask, so a test moves time by
    // assigning m_now before a tick.
    CTime m_now;
};

}  // namespace

TEST_F(MissedListTest, AStartListsWhatCameDueAfterTheRecordedMinuteAsDateutilFindsIt) {
    for (const CReferenceCase& c : REFERENCE_CASES) {
        SCOPED_TRACE(c.szName);
        CApptStore store;
        AddReferenceAppts(store);
        CRecordingActions actions(m_now);
        CAlarmEngine engine(store, actions, [this] { return m_now; });
        const std::int64_t nRecorded = ParseCheckedMinute(c.szRecorded);
        ASSERT_NE(nRecorded, kNoMinute);
        // The engine is restored with the recorded minute and no snoozes, as if a previous run had
        // checked up to that minute.
        engine.Restore({nRecorded, {}});
        m_now = CTime(c.nStart);
        // The first tick after Restore is the start, which builds the missed list.
        engine.OnAlarmTick();
        EXPECT_EQ(Joined(actions.m_missed), c.szLines);
        // Every missed entry of a start goes into at most one list.
        EXPECT_LE(actions.m_missed.size(), 1u) << "one dialog";
        // Only the start's own minute fires, unless it lies within the day up to
        // the recorded minute (a clock further back starts afresh).
        const std::int64_t nStart = LocalMinute(m_now);
        // The start minute is new when it comes after the recorded minute, or when it lies more
        // than 1440 minutes before it. For example, with 10:40 recorded, a start at 10:30 on the
        // same day is 10 minutes back, so it is not new and does not fire.
        const bool bStartMinuteNew = nStart > nRecorded || nRecorded - nStart > 24 * 60;
        // The start that can open the call is the one at 10:30 on 14 March.
        const bool bCallDue = m_now.GetDay() == 14 && m_now.GetHour() == 10 &&
                              m_now.GetMinute() == 30 && m_now.GetMonth() == 3;
        EXPECT_EQ(actions.Opened(), bStartMinuteNew && bCallDue
                                        ? std::vector<std::string>{"call at the start@10:30"}
                                        : std::vector<std::string>{});
        // The list shown is recorded as dealt with before it shows.
        if (!actions.m_missed.empty()) {
            ASSERT_FALSE(actions.m_saved.empty());
            // The saved checked minute is the start's own minute.
            EXPECT_EQ(actions.m_saved.back().nCheckedMinute, LocalMinute(m_now));
        }
    }
}

TEST_F(MissedListTest, WithoutARecordedMinuteNothingIsListedAndTheStartMinuteFires) {
    CApptStore store;
    AddReferenceAppts(store);
    CRecordingActions actions(m_now);
    CAlarmEngine engine(store, actions, [this] { return m_now; });
    // An empty record carries no checked minute, so no missed list is built, and the start minute
    // fires as usual.
    engine.Restore({});
    m_now = CTime(1999, 3, 14, 10, 30, 0);
    engine.OnAlarmTick();
    EXPECT_TRUE(actions.m_missed.empty());
    EXPECT_EQ(actions.Opened(), std::vector<std::string>{"call at the start@10:30"});
}

TEST_F(MissedListTest, ARunEndedDuringAFiringNeitherListsNorFiresItAgain) {
    // Each reminder in turn is open when the run ends (no exit write); the
    // next run starts later from what was saved last.
    const char* texts[] = {"first", "second", "third"};
    for (int nEnd = 0; nEnd < 3; ++nEnd) {
        SCOPED_TRACE(texts[nEnd]);
        CApptStore store;
        for (int i = 0; i < 3; ++i) {
            auto pAppt = std::make_unique<CAppt>();
            pAppt->m_strText = texts[i];
            // Three one-time reminders, due at 10:10, 10:20 and 10:30.
            pAppt->m_time = CTime(1999, 3, 14, 10, 10 * (i + 1), 0);
            store.Add(std::move(pAppt));
        }
        CRecordingActions actions(m_now);
        CAlarmRecord atEnd;
        bool bEnded = false;
        // The callback runs while a reminder is open. At the chosen reminder it copies the last
        // saved record once, which stands for a run that ended there without its exit write.
        actions.m_whileOpen = [&](const std::string& strText) {
            if (strText == texts[nEnd] && !bEnded) {
                atEnd = actions.m_saved.back();
                bEnded = true;
            }
        };
        CAlarmEngine engine(store, actions, [this] { return m_now; });
        // Ticks once a minute from 10:05 up to the chosen reminder's minute; for example, up to
        // 10:20 when nEnd is 1.
        for (int nMinute = 5; nMinute <= 10 * (nEnd + 1); ++nMinute) {
            m_now = CTime(1999, 3, 14, 10, nMinute, 0);
            engine.OnAlarmTick();
        }
        ASSERT_TRUE(bEnded);

        CRecordingActions next(m_now);
        CAlarmEngine restarted(store, next, [this] { return m_now; });
        // The next run starts from the record copied while the reminder was open.
        restarted.Restore(atEnd);
        m_now = CTime(1999, 3, 14, 11, 0, 0);
        restarted.OnAlarmTick();
        std::vector<std::string> later(texts + nEnd + 1, texts + 3);
        // At 11:00, only the reminders after the open one are listed; when nEnd is 0, that means
        // the second and the third.
        EXPECT_EQ(next.MissedTexts(), later);
        // Nothing opens, because 11:00 is no reminder's minute.
        EXPECT_TRUE(next.Opened().empty());
    }
}

TEST_F(MissedListTest, ASnoozeHoldsAcrossARestart) {
    struct CSnoozeCase {
        const char* szName;
        int nRestartMinute;  // minutes after 10:00 that the next run starts
        int nTickMinute;     // and ticks again
        std::vector<std::string> opened;
        std::vector<std::string> missed;
    };
    // Snoozed for 15 minutes at 10:00:30: due 10:15:30.
    const CSnoozeCase cases[] = {
        {"restarted before it is due", 5, 15, {}, {}},
        {"restarted before, ticking in its minute", 5, 16, {"Call@10:16"}, {}},
        {"due while not running", 20, 21, {}, {"Call"}},
    };
    for (const CSnoozeCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CApptStore store;
        auto pAppt = std::make_unique<CAppt>();
        pAppt->m_strText = "Call";
        pAppt->m_time = CTime(1999, 3, 14, 10, 0, 0);
        pAppt->m_strProgram = "C:\\Tools\\app.exe";
        pAppt->m_strWavFile = "ding.wav";
        store.Add(std::move(pAppt));
        CRecordingActions actions(m_now);
        // Every reminder that opens is snoozed for 15 minutes.
        actions.m_snooze = [](const std::string&) { return 15; };
        CAlarmEngine engine(store, actions, [this] { return m_now; });
        m_now = CTime(1999, 3, 14, 10, 0, 30);
        engine.OnAlarmTick();
        engine.SaveRecord();  // at exit
        ASSERT_EQ(actions.m_saved.back().snoozes.size(), 1u);
        // The snooze is kept as an absolute clock second, 900 seconds after the tick.
        EXPECT_EQ(actions.m_saved.back().snoozes[0].nDue, m_now.GetTime() + 15 * 60);

        CRecordingActions next(m_now);
        // The restarted run supplies its own alarm sound, which the snoozed reminder plays.
        next.m_strAlarmWav = "alarm.wav";
        CAlarmEngine restarted(store, next, [this] { return m_now; });
        restarted.Restore(actions.m_saved.back());
        // The first tick after Restore is the start; the second is the tick the case checks.
        m_now = CTime(1999, 3, 14, 10, c.nRestartMinute, 0);
        restarted.OnAlarmTick();
        m_now = CTime(1999, 3, 14, 10, c.nTickMinute, 0);
        restarted.OnAlarmTick();
        // A snooze due at 10:15:30 opens at the first tick from then on: 10:16 opens it, 10:15 is
        // too early, and a start at 10:20 lists it as missed instead.
        EXPECT_EQ(next.Opened(), c.opened);
        EXPECT_EQ(next.MissedTexts(), c.missed);
        if (!c.opened.empty()) {
            // The reminder and its alarm again; no program, no WAV of its own.
            EXPECT_EQ(next.m_log, (std::vector<std::string>{"start alarm.wav", "front",
                                                            "open Call@10:16", "close Call"}));
            // The date line of the reopened reminder is the one kept from the first run.
            EXPECT_EQ(next.m_reminders.at(0), actions.m_reminders.at(0)) << "the same date line";
        }
        // Once the snooze has been opened or listed, it is gone from the saved record.
        if (!c.opened.empty() || !c.missed.empty())
            EXPECT_TRUE(next.m_saved.back().snoozes.empty()) << "dealt with once";
    }
}

TEST(MissedLines, OneLinePerEntryAndTheOlderOnesSummedUp) {
    // Minutes at midnight on 14 March 1999, counted on DaysFromCivil's day scale.
    const std::int64_t nDay = DaysFromCivil(1999, 3, 14) * 24 * 60;
    // Each entry gives one line, and the line break in the text becomes a single space. 19*60+34
    // minutes after midnight shows as 7:34 Pm, and minute 0 shows as 12:00 Am.
    EXPECT_EQ(MissedLines({{nDay + 19 * 60 + 34, "Gym\r\nbring shoes"}, {nDay, "midnight"}}, 0, 0),
              (std::vector<std::string>{"Sunday, March 14, 1999 7:34 Pm  Gym bring shoes",
                                        "Sunday, March 14, 1999 12:00 Am  midnight"}));
    // With no entries and three older ones counted, one summary line names the date that
    // FirstListedMinute gives for 10:00 on the 14th.
    EXPECT_EQ(MissedLines({}, 3, FirstListedMinute(nDay + 600)),
              std::vector<std::string>{"\x85 and 3 more before Thursday, February 11, 1999"});
}

TEST(AlarmRecordText, MinutesAndSnoozesGoThroughText) {
    const std::int64_t nMinute = (DaysFromCivil(1999, 3, 14) * 24 + 19) * 60 + 34;
    EXPECT_EQ(CheckedMinuteText(nMinute), "1999-03-14 19:34");
    // The minute text parses back to the same count of minutes.
    EXPECT_EQ(ParseCheckedMinute("1999-03-14 19:34"), nMinute);
    // Each of these texts gives kNoMinute: a missing time, an impossible date, hour or minute,
    // other separators, trailing text, a negative minute, or a signed year.
    for (const char* szBad :
         {"", "1999-03-14", "1999-02-29 10:00", "1999-03-14 24:00", "1999-03-14 10:60",
          "1999/03/14 10:00", "1999-03-14 10:00x", "1999-03-14 19:-1", "+999-03-14 19:34"})
        EXPECT_EQ(ParseCheckedMinute(szBad), kNoMinute) << szBad;

    const CSnooze snooze{
        921403830,
        {"a\\b\tc\r\nd", true, false, "Week(s)", "10", "Sunday, March 14, 1999\n7:34 Pm"}};
    const std::string strText = SnoozeText(snooze);
    // The line breaks are escaped, so the snooze text stays on a single line.
    EXPECT_EQ(strText.find_first_of("\r\n"), std::string::npos);
    CSnooze back;
    ASSERT_TRUE(ParseSnooze(strText, back));
    // Parsing gives back a snooze equal to the original in every field.
    EXPECT_EQ(back, snooze);
    // Each of these texts is refused: an empty text, one field short, a due second that is not a
    // number, a flag of 2, or a backslash followed by x.
    for (const char* szBad :
         {"", "12\t1\t0\tDay(s)\t1\tline", "x\t1\t0\tDay(s)\t1\tline\ttext",
          "12\t2\t0\tDay(s)\t1\tline\ttext", "12\t1\t0\tDay(s)\t1\tline\tte\\x"})
        EXPECT_FALSE(ParseSnooze(szBad, back)) << szBad;
}
