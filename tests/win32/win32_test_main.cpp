// The Win32 tests see local time as the program does: the platform's zone.
#include <memory>

#include <gtest/gtest.h>

#include "win32/framework/platform_zone.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    SetZoneRules(std::make_unique<CPlatformZone>());
    return RUN_ALL_TESTS();
}
