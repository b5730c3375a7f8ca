// The file-open helper on the system's own dialog, driven from inside its loop.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "modal_script.h"
#include "win32/framework/file_dialog.h"

namespace {

constexpr int kFileNameBox = 0x47C;  // the explorer-style dialog's file name combo
constexpr int kFileTypeBox = 0x470;

class FileDialogTest : public ::testing::Test {
protected:
    // Creates a folder named qm_browse under the temporary path, holding an empty tone.wav for the
    // dialog to find.
    void SetUp() override {
        char temp[MAX_PATH];
        ::GetTempPathA(sizeof temp, temp);
        m_strFolder = std::string(temp) + "qm_browse";
        ::CreateDirectoryA(m_strFolder.c_str(), nullptr);
        m_strFile = m_strFolder + "\\tone.wav";
        HANDLE file = ::CreateFileA(m_strFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ::CloseHandle(file);
    }
    // The file is deleted first, because RemoveDirectoryA removes only empty folders.
    void TearDown() override {
        ::DeleteFileA(m_strFile.c_str());
        ::RemoveDirectoryA(m_strFolder.c_str());
    }

    static std::optional<std::string> Ask(const std::string& folder) {
        // The filter lists description and pattern pairs separated by NULs. The string literal's
        // own terminating NUL supplies the second NUL that ends the list.
        return AskForOpenFile(nullptr, "Pick A Tone", "WAV Files\0*.wav\0All Files\0*.*\0", folder);
    }

    std::string m_strFolder;
    std::string m_strFile;
};

TEST_F(FileDialogTest, TheFirstExistingFolderIsChosen) {
    // The missing path is skipped, and so is the file, which exists but is not a folder. The
    // answer is m_strFolder, reached before "C:\\".
    EXPECT_EQ(FirstExistingFolder({"C:\\no such folder", m_strFile, m_strFolder, "C:\\"}),
              m_strFolder);
    // When none of the paths exists, the result is an empty string.
    EXPECT_EQ(FirstExistingFolder({"C:\\no such folder"}), "");
}

TEST_F(FileDialogTest, OkGivesTheFullPathAndCancelNothing) {
    std::string folderShown;
    std::string filterShown;
    CModalScript choose("Pick A Tone", [&](HWND dialog) {
        char folder[MAX_PATH] = "";
        ::SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
        folderShown = folder;
        filterShown = TextOf(::GetDlgItem(dialog, kFileTypeBox));
        ::SetDlgItemTextA(dialog, kFileNameBox, "tone.wav");
        ClickButton(dialog, IDOK);
    });
    // OK gives the folder joined with the typed name, not the name alone.
    EXPECT_EQ(Ask(m_strFolder), m_strFile);
    EXPECT_TRUE(choose.Ran());
    EXPECT_EQ(folderShown, m_strFolder);
    // The type box shows the description of the first filter pair.
    EXPECT_EQ(filterShown, "WAV Files");

    CModalScript cancel("Pick A Tone", [](HWND dialog) { ClickButton(dialog, IDCANCEL); });
    EXPECT_EQ(Ask(m_strFolder), std::nullopt);
    EXPECT_TRUE(cancel.Ran());
}

}  // namespace
