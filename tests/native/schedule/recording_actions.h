// Records what the alarm engine asks of the platform, for the native tests.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/schedule/alarm_engine.h"

inline std::string ClockText(const CTime& time) {
    char szText[8];
    std::snprintf(szText, sizeof szText, "%02d:%02d", time.GetHour(), time.GetMinute());
    return szText;
}

// Writes down every action; a reminder is logged with the clock's time when
// it opens. Missed lists and saved records are kept apart from the actions.
class CRecordingActions : public IAlarmActions {
public:
    explicit CRecordingActions(const CTime& now) : m_now(now) {}

    bool StartProgram(const std::string& strCommandLine, const std::string& strFolder,
                      std::uint32_t& nError) override {
        m_log.push_back("program [" + strCommandLine + "] in [" + strFolder + "]");
        nError = m_nProgramError;
        return m_nProgramError == 0;
    }
    void PlaySoundAndWait(const std::string& strWavFile) override {
        m_log.push_back("play " + strWavFile);
    }
    void StartSound(const std::string& strWavFile) override {
        m_log.push_back("start " + strWavFile);
    }
    std::string AlarmWavFile() override { return m_strAlarmWav; }
    bool QuitWindow(const std::string& strTitle, std::uint32_t& nError) override {
        m_log.push_back("quit " + strTitle);
        nError = m_nWindowError;
        return m_nWindowError == 0;
    }
    void ShowMessage(const std::string& strText) override { m_log.push_back("message " + strText); }
    void BringCalendarToFront() override { m_log.push_back("front"); }
    int ShowReminder(const CReminderContent& reminder) override {
        m_log.push_back("open " + reminder.strText + "@" + ClockText(m_now));
        m_reminders.push_back(reminder);
        // The reminder's modal loop: ticks arrive while it is open.
        if (m_whileOpen) m_whileOpen(reminder.strText);
        m_log.push_back("close " + reminder.strText);
        return m_snooze ? m_snooze(reminder.strText) : 0;
    }
    void ShowMissed(const std::vector<std::string>& lines) override {
        m_missed.push_back(lines);
        if (m_whileListed) m_whileListed();
    }
    void SaveRecord(const CAlarmRecord& record) override { m_saved.push_back(record); }

    std::vector<std::string> Opened() const {
        std::vector<std::string> opened;
        for (const std::string& strEntry : m_log)
            if (strEntry.rfind("open ", 0) == 0) opened.push_back(strEntry.substr(5));
        return opened;
    }
    // The texts of every missed list's lines, in order ("text" of "<date> <time>  text").
    std::vector<std::string> MissedTexts() const {
        std::vector<std::string> texts;
        for (const auto& lines : m_missed)
            for (const std::string& strLine : lines) {
                const std::size_t nAt = strLine.find("  ");
                texts.push_back(nAt == std::string::npos ? strLine : strLine.substr(nAt + 2));
            }
        return texts;
    }

    const CTime& m_now;
    std::vector<std::string> m_log;
    std::vector<CReminderContent> m_reminders;
    std::vector<std::vector<std::string>> m_missed;
    std::vector<CAlarmRecord> m_saved;
    std::string m_strAlarmWav;
    std::uint32_t m_nProgramError = 0;
    std::uint32_t m_nWindowError = 0;
    std::function<void(const std::string& strText)> m_whileOpen;
    // The minutes the user snoozes a reminder for, 0 for OK.
    std::function<int(const std::string& strText)> m_snooze;
    std::function<void()> m_whileListed;
};
