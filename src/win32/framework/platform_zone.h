// Local time as Windows keeps it: the zone of the taskbar clock.
#pragma once

#include <windows.h>

#include "core/base/local_time.h"

// The zone's rules read once from the platform and applied through its own
// conversions, which know the years 1601 to 30827. The C run-time is not
// asked: it reads TZ, which it cannot follow when it names a zone.
class CPlatformZone : public IZoneRules {
public:
    // The zone the user chose.
    CPlatformZone();
    // A zone given by its rules.
    explicit CPlatformZone(const TIME_ZONE_INFORMATION& zone);

    std::optional<std::int32_t> OffsetAt(std::int64_t tUtc) const override;
    std::optional<std::int64_t> ToUtc(const CLocalFields& local) const override;

private:
    TIME_ZONE_INFORMATION m_zone{};
    // Null when the zone could not be read: the conversions then ask for the current one.
    const TIME_ZONE_INFORMATION* m_pZone = nullptr;
};
