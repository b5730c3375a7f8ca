/*
 * Builds the folder and file names for captured month pictures, and the two error messages about
 * the work folder.
 */
#include "core/picture/picture_folder.h"

#include <cctype>

#include "core/base/names.h"

std::string PictureFolderFor(std::string_view workDir, unsigned year, int currentYear) {
    if (!workDir.empty() && workDir.back() == '\\') workDir.remove_suffix(1);
    std::string folder(workDir);
    // Widened first, so that the unsigned year and the signed current year compare by value, a
    // negative currentYear included.
    if (static_cast<long long>(year) != currentYear) {
        folder += '\\';
        folder += std::to_string(year);
    }
    return folder;
}

std::string PictureFileName(int month) {
    std::string name = GetMonthName(month);
    if (name.empty()) return name;
    // Passed through unsigned char, since toupper takes only such values or EOF.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name + ".BMP";
}

std::string MissingWorkDirMessage(const char* settingsFile, const char* section,
                                  const char* productName) {
    return std::string(settingsFile) + " Is Corrupted. Please Add In Section [" + section +
           "] An Entry WorkDir=<directory where " + productName + " is installed>";
}

std::string FolderNotCreatedMessage(const std::string& folder) {
    return "Error: Directory " + folder +
           " Cannot Be Created. Please Contact Our Technical Support.";
}
