/*
 * Tests the schedule file encoding and the load and save paths of CApptList and CApptStore against
 * a temporary folder. CFileBytes writes files byte by byte, so damage can be placed at an exact
 * spot. MakeCall supplies the one-time record most tests use. Load tests write bytes with
 * CScheduleFolder::Write, call LoadList, and then check the return value, the records kept and the
 * messages gathered by the installed file access. Save tests force failures with a missing folder,
 * a file-size limit and a directory at the target, and then check that the old file stays and that
 * no ".tmp" file is left.
 */
#include <csignal>
#include <limits>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "core/schedule/appt_store.h"
#include "core/schedule/schedule_file.h"
#include "far_dates.h"
#include "schedule_folder.h"
#include "zone_guard.h"

namespace {

// The message expected whenever the bytes end before the declared records or string lengths do.
const std::string END_OF_FILE_MESSAGE = "Saving Schedule File Failed (14). Please Check Your Disk.";

// Builds schedule file bytes by hand, damage included.
class CFileBytes {
public:
    // Writes the low 32 bits of the value, least significant byte first. Int(2) gives 02 00 00 00
    // and Int(-5) gives FB FF FF FF; anything above 32 bits is dropped.
    CFileBytes& Int(std::int64_t nValue) {
        for (int nShift = 0; nShift < 32; nShift += 8)
            m_bytes.push_back(
                static_cast<std::uint8_t>(static_cast<std::uint64_t>(nValue) >> nShift));
        return *this;
    }
    CFileBytes& Raw(const std::string& strBytes) {
        m_bytes.insert(m_bytes.end(), strBytes.begin(), strBytes.end());
        return *this;
    }
    CFileBytes& Str(const std::string& str) {
        // The length written counts the closing 0 byte. Str("A") gives 02 00 00 00, 'A', 00, and
        // Str("") gives 01 00 00 00, 00.
        return Int(static_cast<std::int64_t>(str.size()) + 1).Raw(str).Raw({'\0'});
    }
    CFileBytes& Ints(int nYear, int nMonth) {
        // The ten integers that follow a record's strings. The first five are year, month, day,
        // hour and minute, as the far-date test writes them, and 14, 19, 34 match MakeCall's day,
        // hour and minute.
        return Int(nYear).Int(nMonth).Int(14).Int(19).Int(34).Int(0).Int(0).Int(0).Int(2).Int(1);
    }
    CFileBytes& Record(const std::string& strText, int nYear = 1999, int nMonth = 3) {
        // A record is four strings, text first, then the ten integers; with a one-character text
        // that comes to 6 + 3 × 5 + 40 = 61 bytes.
        return Str(strText).Str("").Str("").Str("").Ints(nYear, nMonth);
    }
    CFileBytes& DropLast(std::size_t nCount) {
        // nCount must not exceed the number of bytes already written.
        m_bytes.resize(m_bytes.size() - nCount);
        return *this;
    }
    std::vector<std::uint8_t> m_bytes;
};

std::unique_ptr<CAppt> MakeCall() {
    auto pAppt = std::make_unique<CAppt>();
    pAppt->m_strText = "Call";
    pAppt->m_time = CTime(1999, 3, 14, 19, 34, 0);
    return pAppt;
}

}  // namespace

// The encoding must equal the literal bytes exactly, and decoding those bytes must give back a
// record equal to the one encoded.
TEST(ScheduleFile, WorkedExampleByteForByte) {
    CApptList list;
    list.Add(MakeCall());
    const std::vector<std::uint8_t> expected = {
        0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x43, 0x61, 0x6C, 0x6C, 0x00, 0x01,
        0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
        0xCF, 0x07, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x13, 0x00,
        0x00, 0x00, 0x22, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(EncodeScheduleFile(list.Records()), expected);

    ApptRecords loaded;
    ASSERT_EQ(DecodeScheduleFile(expected, loaded), kParseComplete);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(loaded[0]->IsEqual(list.GetAt(0)));
}

TEST(ScheduleFile, EmptyListIsFourBytes) {
    // Only the record count is written, here zero.
    EXPECT_EQ(EncodeScheduleFile(ApptRecords{}), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST(ScheduleFile, AllFieldsButTheArgumentsSurviveInOrder) {
    CApptList list;
    for (int i = 0; i < 3; ++i) {
        auto pAppt = MakeCall();
        pAppt->m_strText = "Line 1\r\nLine " + std::to_string(i);
        pAppt->m_strProgram = "C:\\TOOLS\\P" + std::to_string(i) + ".EXE";
        pAppt->m_strWavFile = "ding.wav";
        pAppt->m_strCloseWindow = "Untitled - Notepad";
        // The arguments are set but not stored; after loading they are expected to be empty while
        // IsEqual still holds.
        pAppt->m_strArguments = "/x";
        pAppt->m_time = CTime(2001 + i, 12, 31, 23, 59, 0);
        pAppt->m_bFired = 1;
        pAppt->m_bContinuous = 1;
        pAppt->m_bRepeat = i % 2;
        // Unit and interval differ per record, so records read back in the wrong order would fail
        // IsEqual.
        pAppt->m_nUnit = i;
        pAppt->m_nEvery = 10 + i;
        list.Add(std::move(pAppt));
    }
    ApptRecords loaded;
    ASSERT_EQ(DecodeScheduleFile(EncodeScheduleFile(list.Records()), loaded), kParseComplete);
    ASSERT_EQ(loaded.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(loaded[i]->IsEqual(list.GetAt(i))) << i;
        EXPECT_EQ(loaded[i]->m_strArguments, "");
    }
}

TEST(ScheduleFile, RecordsWithoutAValidTimeAreLeftOut) {
    CApptList list;
    list.Add(MakeCall());
    list.Add(std::make_unique<CAppt>());
    // A default CTime holds no valid time, so the encoder leaves this record out and two of the
    // three come back.
    list.GetAt(1).m_time = CTime();
    list.Add(MakeCall());
    ApptRecords loaded;
    ASSERT_EQ(DecodeScheduleFile(EncodeScheduleFile(list.Records()), loaded), kParseComplete);
    EXPECT_EQ(loaded.size(), 2u);
}

// Damage stops the load: the records before it stay and one message is shown.
TEST(ScheduleFile, DamagedFilesKeepWhatCameBefore) {
    // Cut-off cases give the end-of-file message, and bad values (a negative count or length,
    // length 0, month 13, year 10000) give kSystemErrorMessage. In "string without its 0 byte" the
    // declared length 4 covers only "Call", so the byte where the 0 should be is the 01 that
    // starts the next string.
    const struct {
        const char* szName;
        std::vector<std::uint8_t> bytes;
        int nLoaded;
        std::string strMessage;  // empty: none
    } cases[] = {
        {"sound", CFileBytes().Int(2).Record("A").Record("B").m_bytes, 2, ""},
        {"text cut at an early 0",
         CFileBytes()
             .Int(1)
             .Int(6)
             .Raw({'C', 'a', '\0', 'l', 'l', '\0'})
             .Str("")
             .Str("")
             .Str("")
             .Ints(1999, 3)
             .m_bytes,
         1, ""},
        {"count 3, two records", CFileBytes().Int(3).Record("A").Record("B").m_bytes, 2,
         END_OF_FILE_MESSAGE},
        {"huge count",
         CFileBytes().Int(std::numeric_limits<std::int32_t>::max()).Record("A").m_bytes, 1,
         END_OF_FILE_MESSAGE},
        {"negative count", CFileBytes().Int(-1).Record("A").m_bytes, 0, kSystemErrorMessage},
        {"empty file", {}, 0, END_OF_FILE_MESSAGE},
        {"ends inside the count", {1, 0}, 0, END_OF_FILE_MESSAGE},
        {"length past the end", CFileBytes().Int(1).Int(1000).Raw("Call").m_bytes, 0,
         END_OF_FILE_MESSAGE},
        {"huge length in the second record",
         CFileBytes().Int(2).Record("A").Int(0x7FFFFFFF).Raw("x").m_bytes, 1, END_OF_FILE_MESSAGE},
        {"ends inside the integers",
         CFileBytes().Int(2).Record("A").Record("B").DropLast(3).m_bytes, 1, END_OF_FILE_MESSAGE},
        {"string without its 0 byte",
         CFileBytes().Int(1).Int(4).Raw("Call").Str("").Str("").Str("").Ints(1999, 3).m_bytes, 0,
         kSystemErrorMessage},
        {"length 0", CFileBytes().Int(1).Int(0).Str("").Str("").Str("").Ints(1999, 3).m_bytes, 0,
         kSystemErrorMessage},
        {"negative length", CFileBytes().Int(2).Record("A").Int(-5).Raw("x").m_bytes, 1,
         kSystemErrorMessage},
        {"month 13", CFileBytes().Int(2).Record("A").Record("B", 1999, 13).m_bytes, 1,
         kSystemErrorMessage},
        {"year 10000", CFileBytes().Int(1).Record("A", 10000, 1).m_bytes, 0, kSystemErrorMessage},
    };
    for (const auto& c : cases) {
        CScheduleFolder folder;
        CScheduleFolder::Write(folder.OneTimeFile(), c.bytes);
        CApptList list;
        // This record must be gone after every load, so the expected count is only what the file
        // held before its damage.
        list.Add(MakeCall());  // loading replaces what was there
        // LoadList is expected to return true exactly when no message is due.
        EXPECT_EQ(list.LoadList(folder.OneTimeFile()), c.strMessage.empty()) << c.szName;
        EXPECT_EQ(list.GetCount(), c.nLoaded) << c.szName;
        const std::vector<std::string> expected = c.strMessage.empty()
                                                      ? std::vector<std::string>{}
                                                      : std::vector<std::string>{c.strMessage};
        EXPECT_EQ(folder.m_messages, expected) << c.szName;
    }
}

TEST(ScheduleFile, LoadsEveryDateFrom1970To9999) {
    // The zone is fixed so the local dates turn into the seconds listed in FAR_DATES.
    CZoneGuard zone("Europe/Berlin");
    for (const CFarDate& d : FAR_DATES) {
        CScheduleFolder folder;
        CScheduleFolder::Write(folder.OneTimeFile(), CFileBytes()
                                                         .Int(1)
                                                         .Str("A")
                                                         .Str("")
                                                         .Str("")
                                                         .Str("")
                                                         .Int(d.nYear)
                                                         .Int(d.nMonth)
                                                         .Int(d.nDay)
                                                         .Int(d.nHour)
                                                         .Int(d.nMinute)
                                                         .Int(0)
                                                         .Int(0)
                                                         .Int(0)
                                                         .Int(2)
                                                         .Int(1)
                                                         .m_bytes);
        CApptList list;
        // Dates that FAR_DATES marks invalid must be refused with kSystemErrorMessage and must
        // leave the list empty.
        EXPECT_EQ(list.LoadList(folder.OneTimeFile()), d.IsValid()) << d.nYear;
        ASSERT_EQ(list.GetCount(), d.IsValid() ? 1 : 0) << d.nYear;
        if (!d.IsValid()) {
            EXPECT_EQ(folder.m_messages, std::vector<std::string>{kSystemErrorMessage}) << d.nYear;
            continue;
        }
        EXPECT_TRUE(folder.m_messages.empty()) << d.nYear;
        EXPECT_EQ(list.GetAt(0).m_time.GetTime(), d.nSeconds) << d.nYear;
        // Written back field for field.
        list.SaveList(folder.OneTimeFile());
        CApptList reread;
        ASSERT_TRUE(reread.LoadList(folder.OneTimeFile())) << d.nYear;
        EXPECT_EQ(reread.GetAt(0).m_time.GetTime(), d.nSeconds) << d.nYear;
    }
}

TEST(ScheduleFile, MissingFileIsAnEmptyListWithoutMessage) {
    CScheduleFolder folder;
    CApptList list;
    list.Add(MakeCall());
    // A file that does not exist yet still clears the list and counts as a successful load.
    EXPECT_TRUE(list.LoadList(folder.OneTimeFile()));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(folder.m_messages.empty());
}

TEST(ScheduleFile, UnreadableFileShowsItsCause) {
    CScheduleFolder folder;
    // A directory at the file's path cannot be read as a file, so the load fails and the message
    // carries the error code.
    std::filesystem::create_directory(folder.OneTimeFile());  // reading a folder: access denied
    CApptList list;
    EXPECT_FALSE(list.LoadList(folder.OneTimeFile()));
    EXPECT_EQ(folder.m_messages,
              std::vector<std::string>{"Saving Schedule File Failed (5). Please Check Your Disk."});
}

TEST(ScheduleFile, SavingIntoAMissingFolderReportsBadPath) {
    CScheduleFolder folder;
    // The program's folder does not exist, so saving the one-time file and the repeating file each
    // fails with its own message, and the folder must not be created.
    folder.SetProgram(folder.Folder() / "gone" / "QUELMARIS.EXE");
    CApptStore store;
    store.Add(MakeCall());
    EXPECT_FALSE(store.SaveSchedule());
    const std::string strBadPath = "Saving Schedule File Failed (3). Please Check Your Disk.";
    EXPECT_EQ(folder.m_messages,
              (std::vector<std::string>{strBadPath, strBadPath}));  // both files tried
    EXPECT_FALSE(std::filesystem::exists(folder.Folder() / "gone"));
}

TEST(ScheduleFile, FailedWriteLeavesTheOldFileAndNoTemporary) {
    CScheduleFolder folder;
    CApptList oldList;
    oldList.Add(MakeCall());
    ASSERT_TRUE(oldList.SaveList(folder.OneTimeFile()));
    const std::vector<std::uint8_t> oldBytes = CScheduleFolder::Read(folder.OneTimeFile());

    CApptList newList;
    // The worked example's 68 bytes make 64 per record, so fifty records come to 4 + 50 × 64 =
    // 3204 bytes, past the 1000-byte limit set below.
    for (int i = 0; i < 50; ++i) newList.Add(MakeCall());
    // A file size limit makes the write fail halfway, as a full disk would.
    rlimit oldLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    rlimit smallLimit = oldLimit;
    smallLimit.rlim_cur = 1000;
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignoring it first
    // turns the overlong write into a plain write error.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &smallLimit), 0);
    const bool bSaved = newList.SaveList(folder.OneTimeFile());
    // The limit and the handler are restored before any check, so a failed expectation cannot
    // leave them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(bSaved);
    EXPECT_EQ(folder.m_messages, std::vector<std::string>{
                                     "Saving Schedule File Failed (13). Please Check Your Disk."});
    // The earlier file must be byte for byte unchanged, and the partial temporary must be removed.
    EXPECT_EQ(CScheduleFolder::Read(folder.OneTimeFile()), oldBytes);
    EXPECT_FALSE(std::filesystem::exists(folder.OneTimeFile().string() + ".tmp"));
}

TEST(ScheduleFile, FailedReplaceRemovesTheTemporary) {
    CScheduleFolder folder;
    // A non-empty directory at the file's path keeps the finished temporary from replacing it, and
    // that directory must survive.
    std::filesystem::create_directories(folder.OneTimeFile() / "in the way");
    CApptList list;
    list.Add(MakeCall());
    EXPECT_FALSE(list.SaveList(folder.OneTimeFile()));
    EXPECT_EQ(folder.m_messages,
              std::vector<std::string>{"Saving Schedule File Failed (5). Please Check Your Disk."});
    EXPECT_TRUE(std::filesystem::exists(folder.OneTimeFile() / "in the way"));
    EXPECT_FALSE(std::filesystem::exists(folder.OneTimeFile().string() + ".tmp"));
}
