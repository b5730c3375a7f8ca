/*
 * Implements the schedule file access over the Win32 file helpers and turns their Win32 error
 * codes into CAUSE_ values through a lookup table. A read or a whole-file replacement returns
 * CAUSE_NONE on success, and a code missing from the table becomes CAUSE_GENERIC. Errors go to a
 * stored sink, an ownerless error box by default. InstallWin32ScheduleIo keeps one static
 * instance, which it reassigns and registers on each call.
 */
#include "win32/schedule/schedule_io_win32.h"

#include <windows.h>

#include <cstdint>
#include <new>

#include "win32/framework/file.h"

namespace {

struct CErrorCause {
    DWORD nError;
    int nCause;
};

// Several Win32 codes share one cause; the search stops at the first matching entry.
const CErrorCause s_errorCauses[] = {
    {ERROR_FILE_NOT_FOUND, CAUSE_FILE_NOT_FOUND},
    {ERROR_PATH_NOT_FOUND, CAUSE_BAD_PATH},
    {ERROR_INVALID_DRIVE, CAUSE_BAD_PATH},
    {ERROR_INVALID_NAME, CAUSE_BAD_PATH},
    {ERROR_BAD_PATHNAME, CAUSE_BAD_PATH},
    {ERROR_FILENAME_EXCED_RANGE, CAUSE_BAD_PATH},
    {ERROR_BAD_NETPATH, CAUSE_BAD_PATH},
    {ERROR_TOO_MANY_OPEN_FILES, CAUSE_TOO_MANY_OPEN_FILES},
    {ERROR_ACCESS_DENIED, CAUSE_ACCESS_DENIED},
    {ERROR_WRITE_PROTECT, CAUSE_ACCESS_DENIED},
    {ERROR_INVALID_HANDLE, CAUSE_INVALID_FILE},
    {ERROR_CURRENT_DIRECTORY, CAUSE_REMOVE_CURRENT_DIR},
    {ERROR_DIR_NOT_EMPTY, CAUSE_REMOVE_CURRENT_DIR},
    {ERROR_CANNOT_MAKE, CAUSE_DIRECTORY_FULL},
    {ERROR_SEEK, CAUSE_BAD_SEEK},
    {ERROR_NEGATIVE_SEEK, CAUSE_BAD_SEEK},
    {ERROR_SEEK_ON_DEVICE, CAUSE_BAD_SEEK},
    {ERROR_NOT_READY, CAUSE_HARD_IO},
    {ERROR_CRC, CAUSE_HARD_IO},
    {ERROR_SECTOR_NOT_FOUND, CAUSE_HARD_IO},
    {ERROR_WRITE_FAULT, CAUSE_HARD_IO},
    {ERROR_READ_FAULT, CAUSE_HARD_IO},
    {ERROR_GEN_FAILURE, CAUSE_HARD_IO},
    {ERROR_SHARING_VIOLATION, CAUSE_SHARING_VIOLATION},
    {ERROR_LOCK_VIOLATION, CAUSE_LOCK_VIOLATION},
    {ERROR_DISK_FULL, CAUSE_DISK_FULL},
    {ERROR_HANDLE_DISK_FULL, CAUSE_DISK_FULL},
    {ERROR_HANDLE_EOF, CAUSE_END_OF_FILE},
};

void ShowErrorBox(const std::string& strText) {
    MessageBoxA(nullptr, strText.c_str(), kApptMessageCaption, MB_ICONERROR | MB_OK);
}

}  // namespace

int FileCauseFromWin32Error(unsigned long nError) {
    for (const CErrorCause& entry : s_errorCauses) {
        if (entry.nError == nError) return entry.nCause;
    }
    // ERROR_WRITE_PROTECT, for example, gives CAUSE_ACCESS_DENIED, while a code absent from the
    // table gives CAUSE_GENERIC.
    return CAUSE_GENERIC;
}

CWin32ScheduleIo::CWin32ScheduleIo() : m_fnShowError(ShowErrorBox) {}

CWin32ScheduleIo::CWin32ScheduleIo(ErrorSink showError) : m_fnShowError(std::move(showError)) {}

std::string CWin32ScheduleIo::GetExecutablePath() {
    return ProgramPath();
}

int CWin32ScheduleIo::ReadWholeFile(const std::string& strPath, std::vector<std::uint8_t>& bytes) {
    // The vector's own max_size is the byte limit, so a file beyond it comes back as
    // ERROR_FILE_TOO_LARGE.
    const DWORD nError = ::ReadWholeFile(strPath.c_str(), bytes, bytes.max_size(), 1u << 20);
    if (nError == ERROR_FILE_TOO_LARGE) throw std::bad_alloc();  // more than this process can hold
    return nError == ERROR_SUCCESS ? CAUSE_NONE : FileCauseFromWin32Error(nError);
}

int CWin32ScheduleIo::ReplaceFileContents(const std::string& strPath,
                                          std::span<const std::uint8_t> bytes) {
    const DWORD nError = ::ReplaceFileContents(strPath.c_str(), bytes, 1u << 20);
    return nError == ERROR_SUCCESS ? CAUSE_NONE : FileCauseFromWin32Error(nError);
}

void CWin32ScheduleIo::ShowError(const std::string& strText) {
    m_fnShowError(strText);
}

void InstallWin32ScheduleIo(CWin32ScheduleIo::ErrorSink showError) {
    // Static, so the pointer handed to InstallScheduleIo stays valid after return; a later call
    // reassigns it in place, and an empty sink brings back the error box.
    static CWin32ScheduleIo s_scheduleIo;
    s_scheduleIo = showError ? CWin32ScheduleIo(std::move(showError)) : CWin32ScheduleIo();
    InstallScheduleIo(&s_scheduleIo);
}
