#pragma once

#include <string>

// Where libical finds the zone files it resolves TZIDs with when a calendar
// does not define its zones itself; the platform's own data when never set.
void UseICalZoneFolder(const std::string& folder);
