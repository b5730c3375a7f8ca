#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "core/base/local_time.h"

// Runs a test in the given time zone and puts the old one back afterwards.
class CZoneGuard {
public:
    explicit CZoneGuard(const char* szZone) {
        if (const char* szOld = std::getenv("TZ")) m_strOldZone = szOld;
        Apply(szZone);
    }
    ~CZoneGuard() { Apply(m_strOldZone ? m_strOldZone->c_str() : nullptr); }
    CZoneGuard(const CZoneGuard&) = delete;
    CZoneGuard& operator=(const CZoneGuard&) = delete;

private:
    static void Apply(const char* szZone) {
        if (szZone)
            setenv("TZ", szZone, 1);
        else
            unsetenv("TZ");
        tzset();
        CLocalZone::Reset();
    }

    std::optional<std::string> m_strOldZone;
};
