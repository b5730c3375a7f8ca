#pragma once

#include <functional>
#include <string>

#include "core/schedule/schedule_io.h"

// The schedule files on a POSIX system (the native builds). The program's
// path is given, and errors go to the given sink.
class CPosixScheduleIo : public IScheduleIo {
public:
    using ErrorSink = std::function<void(const std::string&)>;

    CPosixScheduleIo(std::string strExecutablePath, ErrorSink showError);

    std::string GetExecutablePath() override;
    int ReadWholeFile(const std::string& strPath, std::vector<std::uint8_t>& bytes) override;
    int ReplaceFileContents(const std::string& strPath,
                            std::span<const std::uint8_t> bytes) override;
    void ShowError(const std::string& strText) override;

private:
    std::string m_strExecutablePath;
    ErrorSink m_fnShowError;
};
