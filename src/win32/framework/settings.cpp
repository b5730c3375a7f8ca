/*
 * Reads and writes the settings file with the platform's private-profile functions. Every read
 * first asks FindSettingRow: a key the table lacks is never read. A found row fixes the read
 * buffer's size, and SettingText, SettingInt or SettingReal turn the stored text into the value.
 * Writes take the full path from SettingsPath on each call, and the Save helpers stop at the first
 * failed write, except that SaveWindowSize still writes Maximized.
 */
#include "win32/framework/settings.h"

#include <cstdio>
#include <cstdlib>

std::string SettingsPath() {
    char folder[MAX_PATH] = "";
    ::GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + kSettingsFileName;
}

namespace {

// The stored text as the platform's reader gives it, cut to the row's buffer.
std::string Stored(const CSettingRow& row, const char* defaultValue) {
    // The buffer holds m_nBufferSize bytes, terminating zero included, so longer stored text comes
    // back cut short.
    std::string buffer(static_cast<size_t>(row.m_nBufferSize), '\0');
    DWORD n =
        ::GetPrivateProfileStringA(row.m_pszSection, row.m_pszKey, defaultValue, buffer.data(),
                                   static_cast<DWORD>(row.m_nBufferSize), kSettingsFileName);
    // n counts the characters copied without the zero, so the string ends exactly at the stored
    // text.
    buffer.resize(n);
    return buffer;
}

}  // namespace

std::string ReadSettingString(const char* section, const char* key) {
    const CSettingRow* row = FindSettingRow(section, key);
    // Without a row the result is empty; otherwise the row's own default goes on to the
    // three-argument reader.
    return row != nullptr ? ReadSettingString(section, key, row->m_pszDefault) : std::string();
}

std::string ReadSettingString(const char* section, const char* key, const char* defaultValue) {
    const CSettingRow* row = FindSettingRow(section, key);
    if (row == nullptr) return defaultValue;
    return SettingText(*row, Stored(*row, defaultValue), defaultValue);
}

int ReadSettingInt(const char* section, const char* key) {
    const CSettingRow* row = FindSettingRow(section, key);
    return row != nullptr ? ReadSettingInt(section, key, std::atoi(row->m_pszDefault)) : 0;
}

int ReadSettingInt(const char* section, const char* key, int defaultValue) {
    const CSettingRow* row = FindSettingRow(section, key);
    // The reader's fallback is empty text, so for a missing key SettingInt gets an empty string
    // along with defaultValue.
    return row != nullptr ? SettingInt(*row, Stored(*row, ""), defaultValue) : defaultValue;
}

double ReadSettingReal(const char* section, const char* key) {
    const CSettingRow* row = FindSettingRow(section, key);
    if (row == nullptr) return 0.0;
    const double defaultValue = std::atof(row->m_pszDefault);
    return SettingReal(*row, Stored(*row, ""), defaultValue);
}

std::string ReadWorkFolder() {
    std::string folder = ReadSettingString(kSectionMain, "WorkDir");
    // An empty setting becomes a lone backslash; "C:\Quel" becomes "C:\Quel\", and "C:\Quel\"
    // stays as it is.
    if (folder.empty() || folder.back() != '\\') {
        folder += '\\';
    }
    return folder;
}

bool WriteSetting(const char* section, const char* key, const char* value) {
    return ::WritePrivateProfileStringA(section, key, value, SettingsPath().c_str()) != FALSE;
}

bool WriteSettingInt(const char* section, const char* key, int value) {
    // 16 bytes hold the longest int, "-2147483648", with its zero.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return WriteSetting(section, key, text);
}

bool SaveColor(COLORREF colour, const char* name) {
    const char suffixes[3][2] = {"R", "G", "B"};
    for (int i = 0; i < 3; ++i) {
        std::string key = std::string(name) + suffixes[i];
        // COLORREF keeps red in the low byte: for 0x00336699 the keys nameR, nameG and nameB get
        // 153, 102 and 51.
        if (!WriteSettingInt(kSectionColors, key.c_str(), (colour >> (8 * i)) & 0xFF)) {
            return false;
        }
    }
    return true;
}

bool SaveFont(const char* name, const LOGFONTA* font) {
    std::string prefix(name);
    // Only weight 700 counts as bold; the && chain stops at the first failed write.
    return WriteSetting(kSectionFonts, (prefix + "Font").c_str(), font->lfFaceName) &&
           WriteSetting(kSectionFonts, (prefix + "Italic").c_str(), font->lfItalic ? "1" : "0") &&
           WriteSetting(kSectionFonts, (prefix + "Bold").c_str(),
                        font->lfWeight == 700 ? "1" : "0");
}

bool SaveWindowSize(UINT type, int width, int height) {
    const bool ok = WriteSettingInt(kSectionMain, "Width", width) &&
                    WriteSettingInt(kSectionMain, "Height", height);
    // Written whatever the size writes gave; its own result does not enter ok.
    WriteSetting(kSectionMain, "Maximized", type == SIZE_MAXIMIZED ? "1" : "0");
    return ok;
}

bool SaveWindowPos(int x, int y) {
    return WriteSettingInt(kSectionMain, "PosX", x) && WriteSettingInt(kSectionMain, "PosY", y);
}
