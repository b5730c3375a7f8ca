/*
 * Wraps the system's open and save dialogs. Each one fills a CFileRequest, whose OPENFILENAMEA
 * points at the request's own MAX_PATH buffer. It looks up the dialog function in comdlg32 only
 * when first asked, and returns the chosen path or nothing. FirstExistingFolder picks the folder
 * where the open dialog starts.
 */
#include "win32/framework/file_dialog.h"

#include <commdlg.h>

#include "win32/framework/late_library.h"

std::string FirstExistingFolder(std::initializer_list<std::string> folders) {
    for (const std::string& folder : folders) {
        const DWORD attributes = ::GetFileAttributesA(folder.c_str());
        // A path that exists but is a file is skipped, like one that does not exist.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            return folder;
        }
    }
    return {};
}

namespace {

// The dialog's request for one path of at most MAX_PATH characters.
struct CFileRequest {
    char path[MAX_PATH] = "";
    OPENFILENAMEA fields{};

    CFileRequest(HWND owner, const char* title, const char* filter, DWORD flags) {
        fields.lStructSize = sizeof fields;
        fields.hwndOwner = owner;
        fields.lpstrFilter = filter;
        fields.nFilterIndex = 1;
        fields.lpstrFile = path;
        // nMaxFile counts characters. With char these equal bytes, so this is MAX_PATH, terminator
        // included.
        fields.nMaxFile = sizeof path;
        fields.lpstrTitle = title;
        // Every request requires an existing folder; the caller adds what else must hold.
        fields.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | flags;
    }
    // The fields point into the object itself.
    CFileRequest(const CFileRequest&) = delete;
    CFileRequest& operator=(const CFileRequest&) = delete;
};

}  // namespace

std::optional<std::string> AskForOpenFile(HWND owner, const char* title, const char* filter,
                                          const std::string& initialFolder) {
    CFileRequest request(owner, title, filter, OFN_FILEMUSTEXIST);
    // An empty folder passes null, so the dialog picks its own start folder.
    request.fields.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    const auto getOpenFileName = Comdlg32().Get<decltype(::GetOpenFileNameA)>("GetOpenFileNameA");
    // A missing library or function, already told to the user, and a cancelled or failed dialog
    // all give nullopt.
    if (getOpenFileName == nullptr || !getOpenFileName(&request.fields)) return std::nullopt;
    return std::string(request.path);
}

std::optional<std::string> AskForSaveFile(HWND owner, const char* title, const char* filter,
                                          const char* defaultExtension) {
    CFileRequest request(owner, title, filter, OFN_OVERWRITEPROMPT);
    request.fields.lpstrDefExt = defaultExtension;
    const auto getSaveFileName = Comdlg32().Get<decltype(::GetSaveFileNameA)>("GetSaveFileNameA");
    if (getSaveFileName == nullptr || !getSaveFileName(&request.fields)) return std::nullopt;
    return std::string(request.path);
}
