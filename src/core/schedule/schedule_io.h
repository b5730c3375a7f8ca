#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// File error causes, numbered as the file exceptions of the old framework
// were; the number is what the user sees in the message.
enum {
    CAUSE_NONE = 0,
    CAUSE_GENERIC = 1,
    CAUSE_FILE_NOT_FOUND = 2,
    CAUSE_BAD_PATH = 3,
    CAUSE_TOO_MANY_OPEN_FILES = 4,
    CAUSE_ACCESS_DENIED = 5,
    CAUSE_INVALID_FILE = 6,
    CAUSE_REMOVE_CURRENT_DIR = 7,
    CAUSE_DIRECTORY_FULL = 8,
    CAUSE_BAD_SEEK = 9,
    CAUSE_HARD_IO = 10,
    CAUSE_SHARING_VIOLATION = 11,
    CAUSE_LOCK_VIOLATION = 12,
    CAUSE_DISK_FULL = 13,
    CAUSE_END_OF_FILE = 14,
};

// What the schedule files need from the platform.
class IScheduleIo {
public:
    virtual ~IScheduleIo() = default;

    // Full path of the running program; empty when it cannot be found.
    virtual std::string GetExecutablePath() = 0;
    // Reads the whole file into bytes; returns a CAUSE_ value, CAUSE_NONE on success.
    virtual int ReadWholeFile(const std::string& strPath, std::vector<std::uint8_t>& bytes) = 0;
    // Writes bytes to a new file beside strPath, flushes it to disk and only
    // then puts it in place of strPath. On failure strPath is left as it was
    // and the new file is removed. Returns a CAUSE_ value.
    virtual int ReplaceFileContents(const std::string& strPath,
                                    std::span<const std::uint8_t> bytes) = 0;
    // Tells the user about a failure (an error box on Windows).
    virtual void ShowError(const std::string& strText) = 0;
};

// The implementation the schedule files use; not owned. Until one is
// installed, loading and saving do nothing and report failure.
void InstallScheduleIo(IScheduleIo* pIo);
IScheduleIo* GetScheduleIo();

// Caption of every appointment message.
inline constexpr char kApptMessageCaption[] = "Quelmaris 5.0";
// "Saving Schedule File Failed (<cause>). Please Check Your Disk." (loading says the same)
std::string FileErrorMessage(int nCause);
// For failures that are not file errors (memory, a damaged file).
inline constexpr char kSystemErrorMessage[] =
    "Saving Schedule File Failed. Please Check Your System.";
