#include "win32/framework/settings.h"

#include <cstdio>

const char kSettingsFileName[] = "Quelmaris.INI";
const char kSectionMain[] = "Quelmaris";
const char kSectionFonts[] = "Fonts";
const char kSectionColors[] = "Colors";
const char kSectionSchedule[] = "Schedule";

std::string SettingsPath() {
    char folder[MAX_PATH] = "";
    ::GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + kSettingsFileName;
}

std::string ReadSettingString(const char* section, const char* key, const char* defaultValue,
                              int bufferSize) {
    std::string buffer(static_cast<size_t>(bufferSize), '\0');
    DWORD n = ::GetPrivateProfileStringA(section, key, defaultValue, buffer.data(),
                                         static_cast<DWORD>(bufferSize), kSettingsFileName);
    buffer.resize(n);
    return buffer;
}

int ReadSettingInt(const char* section, const char* key, int defaultValue) {
    return static_cast<int>(::GetPrivateProfileIntA(section, key, defaultValue, kSettingsFileName));
}

std::string ReadWorkFolder() {
    std::string folder = ReadSettingString(kSectionMain, "WorkDir", "");
    if (folder.empty() || folder.back() != '\\') {
        folder += '\\';
    }
    return folder;
}

bool WriteSetting(const char* section, const char* key, const char* value) {
    return ::WritePrivateProfileStringA(section, key, value, SettingsPath().c_str()) != FALSE;
}

bool WriteSettingInt(const char* section, const char* key, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return WriteSetting(section, key, text);
}

bool SaveColor(COLORREF colour, const char* name) {
    const char suffixes[3][2] = {"R", "G", "B"};
    for (int i = 0; i < 3; ++i) {
        std::string key = std::string(name) + suffixes[i];
        if (!WriteSettingInt(kSectionColors, key.c_str(), (colour >> (8 * i)) & 0xFF)) {
            return false;
        }
    }
    return true;
}

bool SaveFont(const char* name, const LOGFONTA* font) {
    std::string prefix(name);
    return WriteSetting(kSectionFonts, (prefix + "Font").c_str(), font->lfFaceName) &&
           WriteSetting(kSectionFonts, (prefix + "Italic").c_str(), font->lfItalic ? "1" : "0") &&
           WriteSetting(kSectionFonts, (prefix + "Bold").c_str(),
                        font->lfWeight == 700 ? "1" : "0");
}

bool SaveWindowSize(UINT type, int width, int height) {
    const bool ok = WriteSettingInt(kSectionMain, "Width", width) &&
                    WriteSettingInt(kSectionMain, "Height", height);
    WriteSetting(kSectionMain, "Maximized", type == SIZE_MAXIMIZED ? "1" : "0");
    return ok;
}

bool SaveWindowPos(int x, int y) {
    return WriteSettingInt(kSectionMain, "PosX", x) && WriteSettingInt(kSectionMain, "PosY", y);
}
