#pragma once

// The alarm engine's idle tick, shared by the native benchmarks and the Win32
// timing program.

#include "core/schedule/alarm_engine.h"

// Actions that do nothing: the idle tick must not reach them anyway.
class CSilentActions : public IAlarmActions {
public:
    bool StartProgram(const std::string&, const std::string&, std::uint32_t&) override {
        return true;
    }
    void PlaySoundAndWait(const std::string&) override {}
    void StartSound(const std::string&) override {}
    std::string AlarmWavFile() override { return {}; }
    bool QuitWindow(const std::string&, std::uint32_t&) override { return true; }
    void ShowMessage(const std::string&) override {}
    void BringCalendarToFront() override {}
    int ShowReminder(const CReminderContent&) override { return 0; }
    void ShowMissed(const std::vector<std::string>&) override {}
    void SaveRecord(const CAlarmRecord&) override {}
};
