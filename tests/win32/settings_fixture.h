// Tests that read or write the settings file start from none and read back
// what was written with the platform's own profile functions.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "win32/framework/settings.h"

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { ::DeleteFileA(SettingsPath().c_str()); }
    void TearDown() override { ::DeleteFileA(SettingsPath().c_str()); }

    // The stored text, or "<missing>" when the key is not in the file.
    static std::string Stored(const char* section, const char* key) {
        char buffer[512];
        ::GetPrivateProfileStringA(section, key, "<missing>", buffer, sizeof buffer,
                                   SettingsPath().c_str());
        return buffer;
    }
    static void Store(const char* section, const char* key, const char* value) {
        ::WritePrivateProfileStringA(section, key, value, SettingsPath().c_str());
    }
};
