/*
 * Exercises CApptStore, which keeps a one-time and a repeating CApptList. It covers day queries
 * through BeginDay and NextOnDay, hour lists of copies, RemoveEqual, a deep CopyFrom against a
 * sharing ShareFrom, and saving and loading both files in a CScheduleFolder. SaveEdits applies the
 * difference between a base and an edited store to what the files hold now. Records others wrote
 * in the meantime stay, and a file that can no longer be read stops the save with a message. The
 * zone is pinned to Europe/Berlin so the day and hour boundaries are fixed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/schedule/appt_store.h"
#include "schedule_folder.h"
#include "zone_guard.h"

namespace {

// Defaults to a one-time record. The unit matters only when bRepeat is set.
std::unique_ptr<CAppt> MakeAppt(const std::string& strText, CTime time, int bRepeat = 0,
                                int nUnit = CAppt::unitWeeks) {
    auto pAppt = std::make_unique<CAppt>();
    pAppt->m_strText = strText;
    pAppt->m_time = time;
    pAppt->m_bRepeat = bRepeat;
    pAppt->m_nUnit = nUnit;
    return pAppt;
}

// Drains the day query, then checks that the cursor keeps returning null at the end.
std::vector<std::string> TextsOnDay(CApptStore& store, const CTime& date) {
    std::vector<std::string> texts;
    store.BeginDay(date);
    while (const CAppt* pAppt = store.NextOnDay()) texts.push_back(pAppt->m_strText);
    EXPECT_EQ(store.NextOnDay(), nullptr);  // stays at the end
    return texts;
}

std::vector<std::string> Texts(const CApptList& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetAt(i).m_strText);
    return texts;
}

class CApptStoreTest : public ::testing::Test {
protected:
    CZoneGuard m_zone{"Europe/Berlin"};
};

}  // namespace

// Records on the day come in insertion order, one-time first ("late" before "early"), then the
// repeating ones. The weekly from 7 March lands on the 14th. The daily from 1 March shows on 2
// March but not on 28 February, before its start. The query's time of day plays no part.
TEST_F(CApptStoreTest, DayQueryGivesOneTimeRecordsFirstInListOrder) {
    CApptStore store;
    store.Add(MakeAppt("weekly", CTime(1999, 3, 7, 7, 0, 0), 1));
    store.Add(MakeAppt("late", CTime(1999, 3, 14, 19, 34, 0)));
    store.Add(MakeAppt("other day", CTime(1999, 3, 15, 9, 0, 0)));
    store.Add(MakeAppt("early", CTime(1999, 3, 14, 8, 0, 0)));
    store.Add(MakeAppt("daily", CTime(1999, 3, 1, 12, 0, 0), 1, CAppt::unitDays));

    EXPECT_EQ(TextsOnDay(store, CTime(1999, 3, 14, 0, 0, 0)),
              (std::vector<std::string>{"late", "early", "weekly", "daily"}));
    EXPECT_EQ(TextsOnDay(store, CTime(1999, 3, 15, 23, 0, 0)),
              (std::vector<std::string>{"other day", "daily"}));
    EXPECT_TRUE(store.HasAppointmentsOn(CTime(1999, 3, 2, 0, 0, 0)));
    EXPECT_FALSE(store.HasAppointmentsOn(CTime(1999, 2, 28, 0, 0, 0)));
}

// The expectation is that NextOnDay, called after HasAppointmentsOn for the same day, yields "b",
// the record after "a".
TEST_F(CApptStoreTest, NewQueryRestartsTheRunningOne) {
    CApptStore store;
    store.Add(MakeAppt("a", CTime(1999, 3, 14, 8, 0, 0)));
    store.Add(MakeAppt("b", CTime(1999, 3, 14, 9, 0, 0)));
    store.BeginDay(CTime(1999, 3, 14, 0, 0, 0));
    ASSERT_NE(store.NextOnDay(), nullptr);
    EXPECT_TRUE(store.HasAppointmentsOn(CTime(1999, 3, 14, 0, 0, 0)));
    EXPECT_EQ(store.NextOnDay()->m_strText, "b");
}

// At 19:50 the list takes records of the 19:00 hour: the one-time 19:34, and the weekly 19:05,
// since 14 March is two weeks after 28 February. The 20:00 and 18:59 records fall outside. The
// entries are separate objects and keep their arguments.
TEST_F(CApptStoreTest, HourListHoldsCopiesOfTheHoursRecords) {
    CApptStore store;
    auto pWithArguments = MakeAppt("at 19:34", CTime(1999, 3, 14, 19, 34, 0));
    pWithArguments->m_strArguments = "-x";
    store.Add(std::move(pWithArguments));
    store.Add(MakeAppt("at 20:00", CTime(1999, 3, 14, 20, 0, 0)));
    store.Add(MakeAppt("weekly at 19:05", CTime(1999, 2, 28, 19, 5, 0), 1));
    store.Add(MakeAppt("weekly at 18:59", CTime(1999, 2, 28, 18, 59, 0), 1));

    const std::unique_ptr<CApptList> pHourList = store.MakeHourList(CTime(1999, 3, 14, 19, 50, 0));
    EXPECT_EQ(Texts(*pHourList), (std::vector<std::string>{"at 19:34", "weekly at 19:05"}));
    EXPECT_NE(&pHourList->GetAt(0), &store.GetOneTime().GetAt(0));
    EXPECT_EQ(pHourList->GetAt(0).m_strArguments, "-x");
}

// Matching is by content, so a record equal to none removes nothing. Passing the second "same"
// record removes the first equal one, index 0.
TEST_F(CApptStoreTest, RemoveEqualTakesOnlyTheFirstEqualRecord) {
    CApptStore store;
    store.Add(MakeAppt("same", CTime(1999, 3, 14, 8, 0, 0)));
    store.Add(MakeAppt("same", CTime(1999, 3, 14, 8, 0, 0)));
    store.Add(MakeAppt("kept", CTime(1999, 3, 14, 8, 0, 0)));
    CAppt stranger = *MakeAppt("stranger", CTime(1999, 3, 14, 8, 0, 0));

    store.RemoveEqual(stranger);
    EXPECT_EQ(store.GetOneTime().GetCount(), 3);
    store.RemoveEqual(
        store.GetOneTime().GetAt(1));  // the record itself, as the Scheduler passes it
    EXPECT_EQ(Texts(store.GetOneTime()), (std::vector<std::string>{"same", "kept"}));
}

// CopyFrom drops what the target held ("dropped" is gone), and a change to the copy leaves the
// source alone. Copying a store from itself leaves its contents unchanged.
TEST_F(CApptStoreTest, CopyFromIsDeep) {
    CApptStore store;
    store.Add(MakeAppt("one", CTime(1999, 3, 14, 8, 0, 0)));
    store.Add(MakeAppt("many", CTime(1999, 3, 14, 8, 0, 0), 1));
    CApptStore copy;
    copy.Add(MakeAppt("dropped", CTime(1999, 3, 14, 8, 0, 0)));
    copy.CopyFrom(store);
    copy.BeginDay(CTime(1999, 3, 14, 0, 0, 0));
    copy.NextOnDay()->m_strText = "changed";
    EXPECT_EQ(Texts(store.GetOneTime()), std::vector<std::string>{"one"});
    EXPECT_EQ(Texts(copy.GetRepeating()), std::vector<std::string>{"many"});
    copy.CopyFrom(copy);
    EXPECT_EQ(Texts(copy.GetOneTime()), std::vector<std::string>{"changed"});
}

// The working copy points at the store's own records, yet its RemoveEqual and Add leave the
// store's lists, the base and the file untouched. Deleting a record and adding an equal one cancel
// out in SaveEdits, keeping the original order.
TEST_F(CApptStoreTest, ASharedWorkingCopyChangesTheStoreOnlyThroughSavedEdits) {
    const CTime time(1999, 3, 14, 8, 0, 0);
    struct Case {
        const char* what;
        std::function<void(CApptStore&)> edit;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nothing edited", [](CApptStore&) {}, {"same", "same", "kept"}},
        {"one of two identical records deleted, one added",
         [&](CApptStore& edited) {
             edited.RemoveEqual(edited.GetOneTime().GetAt(1));
             edited.Add(MakeAppt("mine", time));
         },
         {"same", "kept", "mine"}},
        {"a record deleted and an equal one added",
         [&](CApptStore& edited) {
             edited.RemoveEqual(edited.GetOneTime().GetAt(0));
             edited.Add(MakeAppt("same", time));
         },
         {"same", "same", "kept"}},
        {"every record deleted",
         [](CApptStore& edited) {
             while (edited.GetOneTime().GetCount() > 0)
                 edited.RemoveEqual(edited.GetOneTime().GetAt(0));
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScheduleFolder folder;
        CApptStore store;
        store.Add(MakeAppt("same", time));
        store.Add(MakeAppt("same", time));
        store.Add(MakeAppt("kept", time));
        store.Add(MakeAppt("weekly", time, 1));
        ASSERT_TRUE(store.SaveSchedule());
        // The file's bytes are taken now to prove that the edits write nothing before SaveEdits.
        const std::vector<std::uint8_t> file = CScheduleFolder::Read(folder.OneTimeFile());

        CApptStore base;
        base.ShareFrom(store);
        CApptStore edited;
        edited.ShareFrom(store);
        EXPECT_EQ(&edited.GetOneTime().GetAt(2), &store.GetOneTime().GetAt(2));  // not a copy
        c.edit(edited);
        // Until they are saved, the edits are the working copy's alone.
        EXPECT_EQ(Texts(store.GetOneTime()), (std::vector<std::string>{"same", "same", "kept"}));
        EXPECT_EQ(Texts(base.GetOneTime()), (std::vector<std::string>{"same", "same", "kept"}));
        EXPECT_EQ(CScheduleFolder::Read(folder.OneTimeFile()), file);

        EXPECT_TRUE(store.SaveEdits(base, edited));
        EXPECT_EQ(Texts(store.GetOneTime()), c.expected);
        CApptStore reread;
        ASSERT_TRUE(reread.LoadSchedule());
        EXPECT_EQ(Texts(reread.GetOneTime()), c.expected);
        EXPECT_EQ(Texts(reread.GetRepeating()), std::vector<std::string>{"weekly"});
    }
}

// The cursor starts past the end, so Next is null until Rewind. An index out of range makes
// RemoveAt do nothing.
TEST_F(CApptStoreTest, ListCursorStartsBeforeRewind) {
    CApptList list;
    list.Add(MakeAppt("a", CTime(1999, 3, 14, 8, 0, 0)));
    EXPECT_EQ(list.Next(), nullptr);
    list.Rewind();
    EXPECT_NE(list.Next(), nullptr);
    EXPECT_EQ(list.Next(), nullptr);
    list.RemoveAt(5);
    list.RemoveAt(-1);
    EXPECT_EQ(list.GetCount(), 1);
}

// The round trip keeps the order, texts, times and split into lists, but the arguments come back
// empty. IsEqual still matches, so it does not compare arguments.
TEST_F(CApptStoreTest, ScheduleSurvivesSaveAndLoadButNotItsArguments) {
    CScheduleFolder folder;
    CApptStore store;
    auto pWithArguments = MakeAppt("first", CTime(1999, 3, 14, 19, 34, 0));
    pWithArguments->m_strArguments = "-x";
    store.Add(std::move(pWithArguments));
    store.Add(MakeAppt("weekly", CTime(1999, 3, 1, 7, 0, 0), 1));
    store.Add(MakeAppt("second", CTime(1999, 3, 13, 8, 0, 0)));
    ASSERT_TRUE(store.SaveSchedule());
    EXPECT_TRUE(folder.m_messages.empty());

    CApptStore loaded;
    ASSERT_TRUE(loaded.LoadSchedule());
    EXPECT_EQ(Texts(loaded.GetOneTime()), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Texts(loaded.GetRepeating()), std::vector<std::string>{"weekly"});
    EXPECT_EQ(loaded.GetOneTime().GetAt(0).m_strArguments, "");
    EXPECT_TRUE(loaded.GetOneTime().GetAt(0).IsEqual(store.GetOneTime().GetAt(0)));
    EXPECT_TRUE(folder.m_messages.empty());
}

// The same record, with its repeat field 0, is written to both files. The file it was loaded from
// decides its list, so the copy from the repeating file shows on 8 March, a week on.
TEST_F(CApptStoreTest, TheFileDecidesTheList) {
    CScheduleFolder folder;
    CApptList records;
    records.Add(MakeAppt("same", CTime(1999, 3, 1, 7, 0, 0)));  // repeats field 0
    ASSERT_TRUE(records.SaveList(folder.OneTimeFile()));
    ASSERT_TRUE(records.SaveList(folder.RepeatingFile()));

    CApptStore store;
    ASSERT_TRUE(store.LoadSchedule());
    EXPECT_EQ(TextsOnDay(store, CTime(1999, 3, 8, 0, 0, 0)),
              std::vector<std::string>{"same"});  // a week on
    // When both lists hold an equal record, the one-time list's record is removed.
    store.RemoveEqual(records.GetAt(0));          // equal in both lists: the one-time one goes
    EXPECT_EQ(store.GetOneTime().GetCount(), 0);
    EXPECT_EQ(store.GetRepeating().GetCount(), 1);
}

// Missing files are not an error. Loading still empties what the store held before.
TEST_F(CApptStoreTest, NoFilesGiveAnEmptyStoreWithoutMessage) {
    CScheduleFolder folder;
    CApptStore store;
    store.Add(MakeAppt("old", CTime(1999, 3, 14, 8, 0, 0)));
    EXPECT_TRUE(store.LoadSchedule());
    EXPECT_EQ(store.GetOneTime().GetCount() + store.GetRepeating().GetCount(), 0);
    EXPECT_TRUE(folder.m_messages.empty());
}

// SaveEdits rereads the file before writing. Another copy's addition stays ahead of "mine", a
// deleted file counts as empty, and a restored backup keeps its "old" record while "shared" is
// still removed.
TEST_F(CApptStoreTest, SavingEditsKeepsWhatOthersWroteSinceTheStoreReadTheFiles) {
    const CTime time(1999, 3, 14, 8, 0, 0);
    struct Case {
        const char* what;
        // Changes the files after the store wrote them; none leaves them alone.
        std::function<void(const CScheduleFolder&)> changeFiles;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nobody", nullptr, {"mine"}},
        {"a second copy added one",
         [&](const CScheduleFolder&) {
             CApptStore other;
             ASSERT_TRUE(other.LoadSchedule());
             other.Add(MakeAppt("theirs", time));
             ASSERT_TRUE(other.SaveSchedule());
         },
         {"theirs", "mine"}},
        {"the file was deleted",
         [](const CScheduleFolder& folder) { std::filesystem::remove(folder.OneTimeFile()); },
         {"mine"}},
        {"an older backup was put back",
         [&](const CScheduleFolder& folder) {
             CApptList backup;
             backup.Add(MakeAppt("old", time));
             backup.Add(MakeAppt("shared", time));
             ASSERT_TRUE(backup.SaveList(folder.OneTimeFile()));
         },
         {"old", "mine"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScheduleFolder folder;
        CApptStore store;
        store.Add(MakeAppt("shared", time));
        store.Add(MakeAppt("weekly", time, 1));
        ASSERT_TRUE(store.SaveSchedule());
        if (c.changeFiles) c.changeFiles(folder);

        // The user deletes one record and adds another.
        CApptStore base;
        base.CopyFrom(store);
        CApptStore edited;
        edited.CopyFrom(store);
        // A freshly made equal record is enough to remove "shared".
        edited.RemoveEqual(*MakeAppt("shared", time));
        edited.Add(MakeAppt("mine", time));
        EXPECT_TRUE(store.SaveEdits(base, edited));

        EXPECT_EQ(Texts(store.GetOneTime()), c.expected);
        CApptStore reread;
        ASSERT_TRUE(reread.LoadSchedule());
        EXPECT_EQ(Texts(reread.GetOneTime()), c.expected);
        EXPECT_EQ(Texts(reread.GetRepeating()), std::vector<std::string>{"weekly"});
        EXPECT_TRUE(folder.m_messages.empty());
    }
}

// Only the arguments differ, and the file does not keep them. The record is still removed and
// added again: it moves to the end and keeps "-x" in memory.
TEST_F(CApptStoreTest, SavingEditsKeepsChangedArgumentsAndTheOrder) {
    CScheduleFolder folder;
    const CTime time(1999, 3, 14, 8, 0, 0);
    CApptStore store;
    store.Add(MakeAppt("first", time));
    store.Add(MakeAppt("run", time));
    store.Add(MakeAppt("last", time));
    ASSERT_TRUE(store.SaveSchedule());

    CApptStore base;
    base.CopyFrom(store);
    CApptStore edited;
    edited.CopyFrom(store);
    // Only the arguments change, which the file does not keep.
    auto pRun = MakeAppt("run", time);
    pRun->m_strArguments = "-x";
    edited.RemoveEqual(*pRun);
    edited.Add(std::move(pRun));
    EXPECT_TRUE(store.SaveEdits(base, edited));
    EXPECT_EQ(Texts(store.GetOneTime()), (std::vector<std::string>{"first", "last", "run"}));
    EXPECT_EQ(store.GetOneTime().GetAt(2).m_strArguments, "-x");
}

// The count byte says two records but the file holds one, so reading it runs off the end.
// SaveEdits then returns false with the end-of-file message and leaves the file's bytes as they
// are, while the store in memory holds the readable "theirs" plus "mine".
TEST_F(CApptStoreTest, AFileDamagedSinceItWasReadIsNotWrittenOver) {
    CScheduleFolder folder;
    const CTime time(1999, 3, 14, 8, 0, 0);
    CApptStore store;
    store.Add(MakeAppt("shared", time));
    ASSERT_TRUE(store.SaveSchedule());
    // Someone else's file: a count of two and one record.
    CApptList two;
    two.Add(MakeAppt("theirs", time));
    ASSERT_TRUE(two.SaveList(folder.OneTimeFile()));
    std::vector<std::uint8_t> damaged = CScheduleFolder::Read(folder.OneTimeFile());
    damaged[0] = 2;
    CScheduleFolder::Write(folder.OneTimeFile(), damaged);

    CApptStore base;
    base.CopyFrom(store);
    CApptStore edited;
    edited.CopyFrom(store);
    edited.Add(MakeAppt("mine", time));
    EXPECT_FALSE(store.SaveEdits(base, edited));
    EXPECT_EQ(folder.m_messages, std::vector<std::string>{FileErrorMessage(CAUSE_END_OF_FILE)});
    EXPECT_EQ(CScheduleFolder::Read(folder.OneTimeFile()), damaged);
    EXPECT_EQ(Texts(store.GetOneTime()), (std::vector<std::string>{"theirs", "mine"}));
}
