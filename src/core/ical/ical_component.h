#pragma once

#include <libical/ical.h>

#include <memory>

// Owns a libical component tree.
struct CComponentFree {
    void operator()(icalcomponent* p) const { icalcomponent_free(p); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, CComponentFree>;
