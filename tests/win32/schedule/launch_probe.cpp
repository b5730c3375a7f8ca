// Started by the alarm tests in place of an appointment's program: writes the
// command line it got and the folder it runs in to "<its own path>.txt".
#include <windows.h>

#include <string>

int main() {
    char szSelf[MAX_PATH];
    char szFolder[MAX_PATH];
    ::GetModuleFileNameA(nullptr, szSelf, MAX_PATH);
    ::GetCurrentDirectoryA(MAX_PATH, szFolder);
    const std::string strReport = std::string(::GetCommandLineA()) + "\n" + szFolder + "\n";
    // Written under another name and renamed, so a reader never sees half of it.
    const std::string strReady = std::string(szSelf) + ".txt";
    const std::string strPartial = strReady + ".part";
    HANDLE hFile = ::CreateFileA(strPartial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return 1;
    DWORD nWritten = 0;
    ::WriteFile(hFile, strReport.data(), static_cast<DWORD>(strReport.size()), &nWritten, nullptr);
    ::CloseHandle(hFile);
    return ::MoveFileA(strPartial.c_str(), strReady.c_str()) ? 0 : 1;
}
