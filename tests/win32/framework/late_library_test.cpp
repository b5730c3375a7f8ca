// Libraries loaded when first wanted: a library's functions come with its
// first use; a library that cannot be loaded, or a function it lacks, is told
// to the user once and no call is made.
#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "win32/framework/late_library.h"

namespace {

class LateLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        CLateLibrary::s_fnTell = [this](const std::string& text) { m_told.push_back(text); };
    }
    void TearDown() override { CLateLibrary::s_fnTell = m_fnKept; }

    std::vector<std::string> m_told;
    const std::function<void(const std::string&)> m_fnKept = CLateLibrary::s_fnTell;
};

}  // namespace

TEST_F(LateLibraryTest, TheCommonDialogsAreLoadedWithTheirFirstFunction) {
    // Nothing of the test program itself brings them in.
    EXPECT_EQ(::GetModuleHandleA("comdlg32.dll"), nullptr);
    const auto extendedError =
        Comdlg32().Get<decltype(::CommDlgExtendedError)>("CommDlgExtendedError");
    ASSERT_NE(extendedError, nullptr);
    EXPECT_NE(::GetModuleHandleA("comdlg32.dll"), nullptr);
    EXPECT_EQ(extendedError(), 0u);  // no dialog has failed
    EXPECT_TRUE(m_told.empty());
}

TEST_F(LateLibraryTest, WhatCannotBeFoundIsToldOnceAndNotCalled) {
    struct Case {
        const char* file;
        const char* function;
        const char* told;
    };
    const Case cases[] = {
        {"qm_no_such_library.dll", "Anything",
         "qm_no_such_library.dll could not be loaded, so the test's feature cannot be used."},
        {"kernel32.dll", "QmNoSuchFunction",
         "kernel32.dll has no QmNoSuchFunction, so the test's feature cannot be used."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        m_told.clear();
        CLateLibrary library(c.file, "the test's feature");
        EXPECT_EQ(library.Get<void()>(c.function), nullptr);
        EXPECT_EQ(library.Get<void()>(c.function), nullptr);
        EXPECT_EQ(m_told, std::vector<std::string>{c.told});
    }
}
