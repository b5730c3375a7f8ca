// The start-up link written through the shell's link object and read back
// through it; the link reader nobody here wrote checks it from Linux
// (startup_link_lnkinfo.sh).
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "settings_fixture.h"
#include "win32/app/shell_app.h"
#include "win32/app/shell_wnd.h"
#include "win32/app/startup_shortcut.h"

namespace {

// Each field stays empty when the link object cannot be made or the file cannot be loaded. The COM
// test relies on this to tell a thread without COM from one with it.
struct CLinkContents {
    std::string strPath, strWorkingDir, strDescription;
};

// Makes a shell link object, loads the file through its IPersistFile and copies out the target,
// working folder and description. It reads through the shell's own interface, not the test's idea
// of the format, so what Create wrote is checked as the shell sees it.
CLinkContents ReadLink(const std::string& strLinkPath) {
    CLinkContents contents;
    IShellLinkA* pLink = nullptr;
    IPersistFile* pFile = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<void**>(&pLink))))
        return contents;
    WCHAR szWide[MAX_PATH];
    ::MultiByteToWideChar(CP_ACP, 0, strLinkPath.c_str(), -1, szWide, MAX_PATH);
    char szText[MAX_PATH] = "";
    if (SUCCEEDED(pLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pFile))) &&
        SUCCEEDED(pFile->Load(szWide, STGM_READ))) {
        // SLGP_RAWPATH returns the target as stored, with no environment expansion. The one buffer
        // is reused: each Get call overwrites what the one before left.
        pLink->GetPath(szText, MAX_PATH, nullptr, SLGP_RAWPATH);
        contents.strPath = szText;
        pLink->GetWorkingDirectory(szText, MAX_PATH);
        contents.strWorkingDir = szText;
        pLink->GetDescription(szText, MAX_PATH);
        contents.strDescription = szText;
    }
    // pFile is still null when QueryInterface failed, so only a link object that was actually
    // obtained is released.
    if (pFile != nullptr) pFile->Release();
    pLink->Release();
    return contents;
}

bool Exists(const std::string& strPath) {
    return ::GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string LinkPath() {
    return StartupFolder() + "Quelmaris.LNK";
}

// The read-only attribute is cleared first, so a link left read-only by the delete-failure test
// can still be removed. Both calls are harmless when there is no link.
void RemoveLink() {
    ::SetFileAttributesA(LinkPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(LinkPath().c_str());
}

// The program folder is this test program's, as start-up stores it: an
// executable that is not called Quelmaris.EXE.
class StartupShortcutTest : public SettingsFileTest {
protected:
    // COM is started after the base fixture and stopped before it in TearDown. SaveWorkDir stores
    // the folder of this test executable, and ReadWorkFolder reads it back as the folder every
    // expected path is built on. Any link left over is removed so each test starts without one.
    void SetUp() override {
        SettingsFileTest::SetUp();
        ::CoInitialize(nullptr);
        m_app.m_hInstance = ::GetModuleHandleA(nullptr);
        m_app.SaveWorkDir();
        m_strFolder = ReadWorkFolder();
        RemoveLink();
    }
    void TearDown() override {
        RemoveLink();
        ::CoUninitialize();
        SettingsFileTest::TearDown();
    }

    CShellApp m_app;
    std::string m_strFolder;
    std::vector<std::string> m_shown;
    // Every message the shortcut would show to the user is collected in m_shown instead of
    // appearing on screen. m_shown is declared first, so it is built before the shortcut and
    // outlives it.
    CStartupShortcut m_shortcut{[this](const std::string& strText) { m_shown.push_back(strText); }};
};

TEST_F(StartupShortcutTest, LinksQuelmarisExeInTheUsersStartupFolder) {
    char szStartup[MAX_PATH];
    ASSERT_HRESULT_SUCCEEDED(
        ::SHGetFolderPathA(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, szStartup));
    m_shortcut.PrepareForProgram();
    // The link sits in the user's start-up folder with one separator between folder and file name.
    // The target joins the stored work folder with the fixed executable name, although this test
    // executable has another name.
    EXPECT_EQ(m_shortcut.m_strLinkPath, std::string(szStartup) + "\\Quelmaris.LNK");
    EXPECT_EQ(m_shortcut.m_strTarget, m_strFolder + "Quelmaris.EXE");
    EXPECT_EQ(m_shortcut.m_strWorkingDir, m_strFolder);
    EXPECT_EQ(m_shortcut.m_strDescription, "Quelmaris");
}

TEST_F(StartupShortcutTest, CreateExistsRemoveAndRemoveAgain) {
    CShellWnd wnd;
    EXPECT_FALSE(wnd.QueryStartupShortcut());
    wnd.UpdateStartupShortcut(true);
    ASSERT_TRUE(Exists(LinkPath()));
    EXPECT_TRUE(wnd.QueryStartupShortcut());
    const CLinkContents contents = ReadLink(LinkPath());
    EXPECT_EQ(contents.strPath, m_strFolder + "Quelmaris.EXE");
    EXPECT_EQ(contents.strWorkingDir, m_strFolder);
    EXPECT_EQ(contents.strDescription, "Quelmaris");

    wnd.UpdateStartupShortcut(false);
    EXPECT_FALSE(Exists(LinkPath()));
    EXPECT_FALSE(wnd.QueryStartupShortcut());
    wnd.UpdateStartupShortcut(false);
    EXPECT_FALSE(Exists(LinkPath()));
}

// A file of plain bytes at the link's place is not a valid link, yet its presence alone answers
// the query. A request to create is then ignored rather than overwriting it.
TEST_F(StartupShortcutTest, AHandPlacedLinkCountsAndIsLeftAsItIs) {
    const char szBytes[] = "placed by hand";
    HANDLE hFile = ::CreateFileA(LinkPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    DWORD nWritten = 0;
    ::WriteFile(hFile, szBytes, sizeof szBytes, &nWritten, nullptr);
    ::CloseHandle(hFile);

    CShellWnd wnd;
    EXPECT_TRUE(wnd.QueryStartupShortcut());
    wnd.UpdateStartupShortcut(true);
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(::GetFileAttributesExA(LinkPath().c_str(), GetFileExInfoStandard, &data));
    // 15 bytes: the 14 characters of the text plus its terminator, because sizeof counts the
    // terminator. Any rewrite by the shell would change the size.
    EXPECT_EQ(data.nFileSizeLow, sizeof szBytes);
}

TEST_F(StartupShortcutTest, ALinkThatCannotBeDeletedIsReportedByName) {
    m_shortcut.PrepareForProgram();
    m_shortcut.Create();
    ASSERT_TRUE(Exists(LinkPath()));
    ::SetFileAttributesA(LinkPath().c_str(), FILE_ATTRIBUTE_READONLY);

    // Deleting a read-only file fails, so Remove returns false, leaves the file and reports once
    // with the path and the error code.
    EXPECT_FALSE(m_shortcut.Remove());
    EXPECT_TRUE(Exists(LinkPath()));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0], "Cannot Delete Shortcut " + LinkPath() + ". Error: 5");
}

TEST_F(StartupShortcutTest, AFailedSaveIsReportedAndLeavesNoLink) {
    m_shortcut.PrepareForProgram();
    m_shortcut.m_strLinkPath = StartupFolder() + "No Such Folder\\Quelmaris.LNK";
    m_shortcut.Create();
    EXPECT_EQ(m_shown, std::vector<std::string>{"Save of shortcut failed!"});
    EXPECT_FALSE(Exists(m_shortcut.m_strLinkPath));
}

TEST_F(StartupShortcutTest, WithoutTheLinkObjectTheUserIsTold) {
    m_shortcut.PrepareForProgram();
    // COM taken for the thread in another model: the link's own start of COM
    // is refused, so the shell's link object cannot be made.
    ::CoUninitialize();
    ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // The thread is already in the multithreaded model, so Create's own start of COM is refused
    // and making the link object fails. The model is restored straight afterwards so TearDown's
    // CoUninitialize stays balanced.
    m_shortcut.Create();
    ::CoUninitialize();
    ::CoInitialize(nullptr);
    EXPECT_EQ(m_shown, std::vector<std::string>{"Creation of shortcut failed!"});
    EXPECT_FALSE(Exists(LinkPath()));
}

TEST_F(StartupShortcutTest, TheLinkStartsComForItselfAndEndsItAgain) {
    m_shortcut.PrepareForProgram();
    ::CoUninitialize();  // the thread without COM, as the program runs
    // The link is created on a thread with no COM at all. Create must start COM itself and shut it
    // down again, and show nothing.
    m_shortcut.Create();
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(ReadLink(LinkPath()).strDescription, "");  // nobody may read it without COM
    // S_OK, not S_FALSE: the link left no COM behind for the thread.
    EXPECT_EQ(::CoInitialize(nullptr), S_OK);
    // Once COM is started here, the same file reads back with its description, which proves it was
    // written whole. TearDown's CoUninitialize balances this start.
    EXPECT_EQ(ReadLink(LinkPath()).strDescription, "Quelmaris");
}

}  // namespace
