/*
 * Exercises the Win32 schedule file access from end to end. Each fixture test gets a fresh
 * temporary folder and installs a CWin32ScheduleIo whose error sink appends to m_messages, so the
 * appointment lists and the store save and load through it, and every reported failure can be
 * compared as text. Files are made to fail in three ways: by locking them from this process, by
 * pointing into a folder that does not exist, or by writing a cut-short file directly with
 * ReplaceFileContents. The destructor uninstalls the file access before deleting the paths
 * recorded for cleanup.
 */
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../native/schedule/recurrence_cases.h"
#include "core/schedule/appt_store.h"
#include "core/schedule/schedule_file.h"
#include "win32/schedule/schedule_io_win32.h"

namespace {

// Cause 3 is what the table below gives for ERROR_PATH_NOT_FOUND.
const std::string BAD_PATH_MESSAGE = "Saving Schedule File Failed (3). Please Check Your Disk.";

// A fresh folder under the temporary path with the Win32 file access
// installed; shown messages are collected instead of boxed.
class CScheduleIoTest : public ::testing::Test {
protected:
    CScheduleIoTest()
        : m_io([this](const std::string& strText) { m_messages.push_back(strText); }) {
        char szTemp[MAX_PATH];
        GetTempPathA(MAX_PATH, szTemp);
        // The process id and the tick count keep apart the folders of concurrent runs and of
        // successive tests.
        m_strFolder = std::string(szTemp) + "qm-schedule-" + std::to_string(GetCurrentProcessId()) +
                      "-" + std::to_string(GetTickCount());
        CreateDirectoryA(m_strFolder.c_str(), nullptr);
        InstallScheduleIo(&m_io);
    }
    ~CScheduleIoTest() override {
        // Uninstalled before m_io is destroyed with the fixture. Attributes are reset so that a
        // read-only file can still be deleted, and the folder is removed only once it is empty.
        InstallScheduleIo(nullptr);
        for (const std::string& strPath : m_created) {
            SetFileAttributesA(strPath.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(strPath.c_str());
        }
        RemoveDirectoryA(m_strFolder.c_str());
    }

    std::string PathOf(const std::string& strName) {
        // Every path handed out is recorded, so the destructor deletes it whether or not the test
        // created it.
        m_created.push_back(m_strFolder + "\\" + strName);
        return m_created.back();
    }

    static std::unique_ptr<CAppt> MakeCall() {
        auto pAppt = std::make_unique<CAppt>();
        pAppt->m_strText = "Call";
        pAppt->m_time = CTime(1999, 3, 14, 19, 34, 0);
        return pAppt;
    }

    static std::vector<std::uint8_t> ReadBytes(const std::string& strPath) {
        std::vector<std::uint8_t> bytes;
        // A separate reader whose sink drops messages, so reading back never adds to m_messages.
        CWin32ScheduleIo reader([](const std::string&) {});
        EXPECT_EQ(reader.ReadWholeFile(strPath, bytes), CAUSE_NONE) << strPath;
        return bytes;
    }

    static bool Exists(const std::string& strPath) {
        return GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    std::vector<std::string> m_messages;
    CWin32ScheduleIo m_io;
    std::string m_strFolder;
    std::vector<std::string> m_created;
};

}  // namespace

// The Win32 tests run in a zone with summer time, converted by the platform.
TEST(ScheduleWin32, RecurrenceInThePlatformZone) {
    // Without summer time, the noon-to-noon span from 1 January to 1 July 1999 is exactly 181 days
    // (31+28+31+30+31+30) of 86400 seconds. A one-hour shift makes it differ, which proves that
    // the recurrence cases below cross a clock change.
    ASSERT_NE(CTime(1999, 7, 1, 12, 0, 0).GetTime() - CTime(1999, 1, 1, 12, 0, 0).GetTime(),
              181 * 86400)
        << "the zone has no summer time";
    for (const CRecurrenceCase& c : RECURRENCE_CASES) {
        const CAppt appt = MakeRepeating(c);
        EXPECT_EQ(appt.OccursOn(c.nQueryYear, c.nQueryMonth, c.nQueryDay, true), c.bOccurs)
            << c.szName;
    }
}

// Each Win32 error maps to the cause number shown in the messages. For example,
// ERROR_SHARING_VIOLATION gives 11 and ERROR_HANDLE_EOF gives 14, as the locked-file and
// truncated-file tests below expect. Both disk-full errors share 13.
TEST(ScheduleWin32, ErrorCodesBecomeFileCauses) {
    const struct {
        DWORD nError;
        int nCause;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, 2},     {ERROR_PATH_NOT_FOUND, 3},  {ERROR_TOO_MANY_OPEN_FILES, 4},
        {ERROR_ACCESS_DENIED, 5},      {ERROR_INVALID_HANDLE, 6},  {ERROR_CURRENT_DIRECTORY, 7},
        {ERROR_SHARING_VIOLATION, 11}, {ERROR_LOCK_VIOLATION, 12}, {ERROR_DISK_FULL, 13},
        {ERROR_HANDLE_DISK_FULL, 13},  {ERROR_HANDLE_EOF, 14},     {ERROR_NOT_ENOUGH_MEMORY, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(FileCauseFromWin32Error(c.nError), c.nCause) << c.nError;
}

TEST_F(CScheduleIoTest, ScheduleFilesLieBesideTheProgram) {
    const std::string strProgram = m_io.GetExecutablePath();
    ASSERT_GE(strProgram.size(), 15u);
    // The 15-character suffix is the test executable's name, and the schedule files are that path
    // plus .reg_dat and .rep_dat.
    EXPECT_EQ(strProgram.substr(strProgram.size() - 15), "win32_tests.exe");
    const std::string strOneTime = strProgram + ".reg_dat";
    const std::string strRepeating = strProgram + ".rep_dat";
    // Both files are recorded for cleanup and deleted first, so the load below starts with no
    // files at all.
    m_created.insert(m_created.end(), {strOneTime, strRepeating});
    DeleteFileA(strOneTime.c_str());
    DeleteFileA(strRepeating.c_str());

    CApptStore store;
    EXPECT_TRUE(store.LoadSchedule());  // no files yet: empty, and quiet
    EXPECT_TRUE(m_messages.empty());

    store.Add(MakeCall());
    ASSERT_TRUE(store.SaveSchedule());
    // One record takes 68 bytes, while the empty repeating list still writes four zero bytes.
    EXPECT_EQ(ReadBytes(strOneTime).size(), 68u);
    EXPECT_EQ(ReadBytes(strRepeating), (std::vector<std::uint8_t>{0, 0, 0, 0}));

    CApptStore loaded;
    ASSERT_TRUE(loaded.LoadSchedule());
    ASSERT_EQ(loaded.GetOneTime().GetCount(), 1);
    EXPECT_TRUE(loaded.GetOneTime().GetAt(0).IsEqual(store.GetOneTime().GetAt(0)));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(CScheduleIoTest, SavingIntoAMissingFolderReportsBadPath) {
    CApptList list;
    list.Add(MakeCall());
    EXPECT_FALSE(list.SaveList(m_strFolder + "\\gone\\QUELMARIS.EXE.reg_dat"));
    EXPECT_EQ(m_messages, std::vector<std::string>{BAD_PATH_MESSAGE});
}

TEST_F(CScheduleIoTest, FailedReplaceKeepsTheOldFileAndRemovesTheTemporary) {
    const std::string strPath = PathOf("QUELMARIS.EXE.reg_dat");
    // The temporary name is registered as well, so it is cleaned up even when the test fails.
    const std::string strTemporary = PathOf("QUELMARIS.EXE.reg_dat.tmp");
    CApptList oldList;
    oldList.Add(MakeCall());
    ASSERT_TRUE(oldList.SaveList(strPath));
    const std::vector<std::uint8_t> oldBytes = ReadBytes(strPath);
    // Another program reads the old file and shares it with no one.
    const HANDLE hLock = CreateFileA(strPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hLock, INVALID_HANDLE_VALUE);

    CApptList newList;
    // Even an empty list has to replace the locked file, so the save fails. The handle is closed
    // only afterwards, so the old file can then be read back.
    EXPECT_FALSE(newList.SaveList(strPath));
    CloseHandle(hLock);
    // Access denied or a sharing violation, as the system sees it.
    EXPECT_TRUE(m_messages == std::vector<std::string>{FileErrorMessage(CAUSE_ACCESS_DENIED)} ||
                m_messages == std::vector<std::string>{FileErrorMessage(CAUSE_SHARING_VIOLATION)})
        << ::testing::PrintToString(m_messages);
    EXPECT_EQ(ReadBytes(strPath), oldBytes);
    EXPECT_FALSE(Exists(strTemporary));
}

TEST_F(CScheduleIoTest, FileHeldOpenByAnotherProgram) {
    const std::string strPath = PathOf("QUELMARIS.EXE.rep_dat");
    CApptList list;
    list.Add(MakeCall());
    ASSERT_TRUE(list.SaveList(strPath));
    const HANDLE hLock = CreateFileA(strPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hLock, INVALID_HANDLE_VALUE);
    // Reading a file that is shared with no one fails with cause 11, and the list stays empty.
    EXPECT_FALSE(list.LoadList(strPath));
    CloseHandle(hLock);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(m_messages, std::vector<std::string>{
                              "Saving Schedule File Failed (11). Please Check Your Disk."});
}

TEST_F(CScheduleIoTest, TruncatedFileKeepsTheCompleteRecords) {
    const std::string strPath = PathOf("QUELMARIS.EXE.reg_dat");
    CApptList list;
    list.Add(MakeCall());
    list.Add(MakeCall());
    std::vector<std::uint8_t> bytes = EncodeScheduleFile(list.Records());
    bytes[0] = 3;  // announces a third record that is not there
    // Written directly rather than through SaveList, so the damaged count reaches the disk as it
    // is.
    ASSERT_EQ(m_io.ReplaceFileContents(strPath, bytes), CAUSE_NONE);

    CApptList loaded;
    // The two complete records are kept even though the load reports failure with cause 14, the
    // end-of-file case.
    EXPECT_FALSE(loaded.LoadList(strPath));
    EXPECT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(m_messages, std::vector<std::string>{
                              "Saving Schedule File Failed (14). Please Check Your Disk."});
}
