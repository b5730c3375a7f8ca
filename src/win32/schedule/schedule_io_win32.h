#pragma once

#include <functional>
#include <string>

#include "core/schedule/schedule_io.h"

// The schedule files through the Win32 file API. Errors are shown in an
// error box unless another sink is given (the tests give one so that no
// modal box waits for a click).
class CWin32ScheduleIo : public IScheduleIo {
public:
    using ErrorSink = std::function<void(const std::string&)>;

    CWin32ScheduleIo();
    explicit CWin32ScheduleIo(ErrorSink showError);

    std::string GetExecutablePath() override;
    int ReadWholeFile(const std::string& strPath, std::vector<std::uint8_t>& bytes) override;
    int ReplaceFileContents(const std::string& strPath,
                            std::span<const std::uint8_t> bytes) override;
    void ShowError(const std::string& strText) override;

private:
    ErrorSink m_fnShowError;
};

// The CAUSE_ value of a GetLastError() code.
int FileCauseFromWin32Error(unsigned long nError);

// Puts the Win32 schedule files in place; the application calls it once at
// start-up, before the calendar loads the schedule. Errors go to showError
// when one is given, else to an error box.
void InstallWin32ScheduleIo(CWin32ScheduleIo::ErrorSink showError = {});
