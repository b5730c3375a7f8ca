/*
 * Hands the chosen zone folder to libical's zone directory setting.
 */
#include "core/ical/ical_zones.h"

#include <libical/ical.h>

void UseICalZoneFolder(const std::string& folder) {
    set_zone_directory(folder.c_str());
}
