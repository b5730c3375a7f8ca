/*
 * Makes and removes a shell link in the user's start-up folder. Prepare or PrepareForProgram must
 * run first: it fills the target, description, link path and working directory that Exists, Create
 * and Remove then read. Create starts COM only for its own span and gets CoCreateInstance, as
 * StartupFolder gets SHGetFolderPathA, from a late-loaded library, so neither library is loaded
 * until a link is handled. Failures go to the message sink. By default that is a message box
 * captioned with the executable's base name, owned by the main window when there is one.
 */
#include "win32/app/startup_shortcut.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdlib>

#include "core/base/names.h"
#include "win32/framework/com.h"
#include "win32/framework/file.h"
#include "win32/framework/late_library.h"
#include "win32/framework/settings.h"
#include "win32/framework/win_app.h"
#include "win32/framework/wnd.h"

namespace {

// Messages about the link carry the executable's base name as caption.
void ShowApplicationMessage(const std::string& strText) {
    char szName[_MAX_FNAME] = "";
    _splitpath(ProgramPath().c_str(), nullptr, nullptr, szName, nullptr);
    CWinApp* pApp = CWinApp::Get();
    HWND hOwner =
        pApp != nullptr && pApp->m_pMainWnd != nullptr ? pApp->m_pMainWnd->m_hWnd : nullptr;
    ::MessageBoxA(hOwner, strText.c_str(), szName, MB_OK);
}

std::string WithTrailingBackslash(std::string strFolder) {
    if (strFolder.empty() || strFolder.back() != '\\') strFolder += '\\';
    return strFolder;
}

}  // namespace

std::string StartupFolder() {
    char szFolder[MAX_PATH] = "";
    const auto getFolderPath = Shell32().Get<decltype(::SHGetFolderPathA)>("SHGetFolderPathA");
    // The shell's folder is used only when the function is found, the call succeeds and the path
    // is not empty. In every other case the path is built under the Windows directory.
    if (getFolderPath != nullptr &&
        SUCCEEDED(getFolderPath(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, szFolder)) &&
        szFolder[0] != '\0')
        return WithTrailingBackslash(szFolder);
    ::GetWindowsDirectoryA(szFolder, MAX_PATH);
    return std::string(szFolder) + "\\Start Menu\\Programs\\StartUp\\";
}

CStartupShortcut::CStartupShortcut() : CStartupShortcut(ShowApplicationMessage) {}

CStartupShortcut::CStartupShortcut(MessageSink showMessage)
    : m_fnShowMessage(std::move(showMessage)) {}

void CStartupShortcut::Prepare(const std::string& strTarget, const std::string& strDescription) {
    char szDrive[_MAX_DRIVE] = "";
    char szFolder[_MAX_DIR] = "";
    // The directory part keeps its trailing backslash, so for "C:\Apps\x.EXE" the working
    // directory becomes "C:\Apps\".
    _splitpath(strTarget.c_str(), szDrive, szFolder, nullptr, nullptr);
    m_strWorkingDir = std::string(szDrive) + szFolder;
    // The description names the file, so a description of "Foo" gives "<start-up folder>Foo.LNK".
    m_strLinkPath = StartupFolder() + strDescription + ".LNK";
    m_strTarget = strTarget;
    m_strDescription = strDescription;
}

void CStartupShortcut::PrepareForProgram() {
    Prepare(ReadWorkFolder() + g_strAppName + ".EXE", g_strAppName);
}

bool CStartupShortcut::Exists() const {
    return ::GetFileAttributesA(m_strLinkPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void CStartupShortcut::Create() {
    // COM only for the link's making: the idle program maps no COM library.
    const CComInit com;
    const auto createInstance = Ole32().Get<decltype(::CoCreateInstance)>("CoCreateInstance");
    CComRef<IShellLinkA> link;
    CComRef<IPersistFile> file;
    // Writing needs the persist-file interface. If COM, the lookup, the creation or the query
    // fails, nothing is written and a single message is shown.
    if (!com.Succeeded() || createInstance == nullptr ||
        FAILED(createInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              link.Out())) ||
        FAILED(link->QueryInterface(IID_IPersistFile, file.Out()))) {
        m_fnShowMessage("Creation of shortcut failed!");
        return;
    }
    // A failed setter is reported but does not stop the save, so a link can still be written with
    // that field unset.
    if (FAILED(link->SetPath(m_strTarget.c_str()))) m_fnShowMessage("SetPath of shortcut failed!");
    if (FAILED(link->SetDescription(m_strDescription.c_str())))
        m_fnShowMessage("SetDescription of shortcut failed!");
    if (FAILED(link->SetWorkingDirectory(m_strWorkingDir.c_str())))
        m_fnShowMessage("SetWorkingDirectory of shortcut failed!");
    // IPersistFile::Save takes a wide path, so the ANSI link path is converted with the system
    // code page first.
    WCHAR szWidePath[MAX_PATH] = L"";
    ::MultiByteToWideChar(CP_ACP, 0, m_strLinkPath.c_str(), -1, szWidePath, MAX_PATH);
    if (FAILED(file->Save(szWidePath, TRUE))) m_fnShowMessage("Save of shortcut failed!");
}

bool CStartupShortcut::Remove() {
    // A missing link counts as removed. True therefore means either that nothing was there or that
    // deleting it worked.
    if (!Exists() || ::DeleteFileA(m_strLinkPath.c_str())) return true;
    const std::string strText =
        "Cannot Delete Shortcut " + m_strLinkPath + ". Error: " + std::to_string(::GetLastError());
    m_fnShowMessage(strText);
    return false;
}
