// A two-page property sheet run modally and driven from inside its loop.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "modal_script.h"
#include "test_resource.h"
#include "win32/framework/property_sheet.h"

namespace {

// The sheet's own Apply button.
constexpr int kApplyButton = 0x3021;

// A page that records its text at each apply and refuses the apply when the text is empty.
class CTextPage : public CPropertyPage {
public:
    CTextPage() : CPropertyPage(IDD_TEST_PAGE_FIRST) {}

    std::string m_strText;
    int m_nApplied = 0;
    std::string m_strAtApply;

protected:
    void DoDataExchange(CDataExchange& dx) override { dx.Text(IDC_T_TEXT, m_strText); }
    // Returning false refuses the apply; the refusal test then finds the sheet still open and
    // showing this page.
    bool OnApply() override {
        m_strAtApply = m_strText;
        if (m_strText.empty()) return false;
        ++m_nApplied;
        return true;
    }
};

class CNumberPage : public CPropertyPage {
public:
    // The "Refused" caption is the one the refusal box for an out-of-range number carries.
    CNumberPage() : CPropertyPage(IDD_TEST_PAGE_SECOND) { m_pszMessageCaption = "Refused"; }

    int m_nNumber = 1;
    int m_nApplied = 0;

protected:
    // The number must be from 1 to 9, so "12" is refused.
    void DoDataExchange(CDataExchange& dx) override { dx.Number(IDC_T_NUMBER, m_nNumber, 1, 9); }
    bool OnApply() override {
        ++m_nApplied;
        return true;
    }
};

class PropertySheetTest : public ::testing::Test {
protected:
    // The text page is added first, so it is index 0; the number page is index 1. The constructor
    // body runs after every member is built, so AddPage receives pages that are already
    // constructed.
    PropertySheetTest() {
        m_sheet.AddPage(m_text);
        m_sheet.AddPage(m_number);
    }

    static HWND CurrentPage(HWND sheet) {
        return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    }
    // PSM_PRESSBUTTON may only post the click, so queued messages are pumped until the queue is
    // empty. The IsWindow check stops the pumping once OK has destroyed the sheet.
    static void Press(HWND sheet, int button) {
        ::SendMessageA(sheet, PSM_PRESSBUTTON, button, 0);
        // The sheet may post the click to itself.
        MSG msg;
        while (::IsWindow(sheet) && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!::IsDialogMessageA(sheet, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
    }

    CPropertySheet m_sheet{"Sheet"};
    CTextPage m_text;
    CNumberPage m_number;
};

TEST_F(PropertySheetTest, OkReadsTheActivePageAndAppliesOnlyPagesThatWereShown) {
    m_text.m_strText = "given";
    CModalScript script("Sheet", [&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        EXPECT_EQ(TextOf(::GetDlgItem(page, IDC_T_TEXT)), "given");
        ::SetDlgItemTextA(page, IDC_T_TEXT, "typed");
        Press(sheet, PSBTN_OK);
    });
    // OK gives a positive result from DoModal.
    EXPECT_GT(m_sheet.DoModal(), 0);
    EXPECT_TRUE(script.Ran());
    EXPECT_EQ(m_text.m_nApplied, 1);
    EXPECT_EQ(m_text.m_strAtApply, "typed");
    // The number page was never shown, so it is neither applied nor given a window.
    EXPECT_EQ(m_number.m_nApplied, 0);
    EXPECT_EQ(m_number.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, ModifiedEnablesApplyAndCancelToCloseLeavesOnlyClose) {
    CModalScript script("Sheet", [&](HWND sheet) {
        HWND apply = ::GetDlgItem(sheet, kApplyButton);
        EXPECT_FALSE(::IsWindowEnabled(apply));
        // Marking the page modified enables Apply, and clearing the mark disables it again.
        m_text.SetModified();
        EXPECT_TRUE(::IsWindowEnabled(apply));
        m_text.SetModified(false);
        EXPECT_FALSE(::IsWindowEnabled(apply));
        m_text.CancelToClose();
        // comctl32 disables Cancel and names the OK button Close.
        EXPECT_EQ(TextOf(::GetDlgItem(sheet, IDOK)), "Close");
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(sheet, IDCANCEL)));
        Press(sheet, PSBTN_CANCEL);
    });
    // Cancel gives 0 from DoModal and applies nothing.
    EXPECT_EQ(m_sheet.DoModal(), 0);
    EXPECT_TRUE(script.Ran());
    EXPECT_EQ(m_text.m_nApplied, 0);
}

TEST_F(PropertySheetTest, ARefusedValueOrApplyKeepsTheSheetOpenOnItsPage) {
    m_text.m_strText = "";
    CModalScript script("Sheet", [&](HWND sheet) {
        ::SendMessageA(sheet, PSM_SETCURSEL, 1, 0);
        HWND numberPage = CurrentPage(sheet);
        ASSERT_EQ(numberPage, m_number.m_hWnd);

        // A number out of range: the page cannot be left, nothing is applied.
        ::SetDlgItemTextA(numberPage, IDC_T_NUMBER, "12");
        CModalScript refuse("Refused", [](HWND box) { ClickButton(box, IDOK); });
        Press(sheet, PSBTN_OK);
        EXPECT_TRUE(refuse.Ran());
        EXPECT_TRUE(::IsWindow(sheet));
        EXPECT_EQ(CurrentPage(sheet), numberPage);
        // A value refused on the number page stops the whole OK, so neither page is applied.
        EXPECT_EQ(m_text.m_nApplied + m_number.m_nApplied, 0);

        // The first page refuses its apply: the sheet shows it.
        ::SetDlgItemTextA(numberPage, IDC_T_NUMBER, "7");
        Press(sheet, PSBTN_OK);
        ASSERT_TRUE(::IsWindow(sheet));
        // With the number accepted, the text page's empty text refuses its apply, and the sheet
        // switches to that page.
        EXPECT_EQ(CurrentPage(sheet), m_text.m_hWnd);

        ::SetDlgItemTextA(m_text.m_hWnd, IDC_T_TEXT, "now");
        Press(sheet, PSBTN_OK);
    });
    EXPECT_GT(m_sheet.DoModal(), 0);
    EXPECT_TRUE(script.Ran());
    // The third press applies the text typed after the refusal.
    EXPECT_EQ(m_text.m_strAtApply, "now");
    EXPECT_EQ(m_number.m_nNumber, 7);
    // The check allows the number page to have been applied on more than one of the OK presses.
    EXPECT_GE(m_number.m_nApplied, 1);
}

}  // namespace

TEST_F(PropertySheetTest, DialogColoursPaintAPageAndItsLabelsAlike) {
    const COLORREF background = RGB(0, 128, 128);
    SetDialogColors(background, RGB(255, 0, 0));
    CModalScript script("Sheet", [&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        ::RedrawWindow(page, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        RECT client;
        ::GetClientRect(page, &client);
        RECT label;
        ::GetWindowRect(::GetDlgItem(page, IDC_T_LABEL), &label);
        ::MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&label), 2);
        HDC dc = ::GetDC(page);
        // Three corners of the page, each kept 2 or 3 pixels in from the edges, plus the
        // bottom-right pixel of the label. The label pixel shows that the label's background uses
        // the page colour.
        const POINT corners[] = {{2, client.bottom - 3},
                                 {client.right - 3, client.bottom - 3},
                                 {client.right - 3, 2},
                                 {label.right - 1, label.bottom - 1}};
        for (const POINT& p : corners) {
            EXPECT_EQ(::GetPixel(dc, p.x, p.y), background) << p.x << "," << p.y;
        }
        ::ReleaseDC(page, dc);
        // Cancel closes the sheet once the colours have been checked.
        Press(sheet, PSBTN_CANCEL);
    });
    m_sheet.DoModal();
    EXPECT_TRUE(script.Ran());
}
