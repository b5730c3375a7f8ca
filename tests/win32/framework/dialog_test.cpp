// Dialogs on a test template, run modally and driven from inside their loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "modal_script.h"
#include "test_resource.h"
#include "win32/framework/controls.h"
#include "win32/framework/dialog.h"

namespace {

// Private messages in the WM_APP range. OnMessage answers WM_ANSWER with 1234 and throws on
// WM_OUT_OF_MEMORY, so the tests can check how results and exceptions leave a handler.
constexpr UINT WM_ANSWER = WM_APP + 1;
constexpr UINT WM_OUT_OF_MEMORY = WM_APP + 2;
// The result EndDialog gives when the dialog's own button is clicked; it differs from IDOK and
// IDCANCEL, so the test can tell the three exits apart.
constexpr INT_PTR kOtherResult = 77;

// Sorted by falling item data, each entry 10 + data pixels high.
class CDrawnList : public COwnerDrawControl {
public:
    void DrawItem(const DRAWITEMSTRUCT& item) override { m_drawn.push_back(item.itemData); }
    void MeasureItem(MEASUREITEMSTRUCT& item) override {
        // Each entry's height comes from its data: data 3 gives a 13-pixel row.
        item.itemHeight = static_cast<UINT>(10 + item.itemData);
    }
    int CompareItem(const COMPAREITEMSTRUCT& item) override {
        // The result is negative when the first item has the larger data, so larger data sorts
        // first. Comparing data 3 with data 1 gives 1 - 3 = -2, which puts 3 ahead of 1.
        return static_cast<int>(item.itemData2) - static_cast<int>(item.itemData1);
    }

    std::vector<ULONG_PTR> m_drawn;
};

class CFieldsDlg : public CDialog {
public:
    // SetOwnerDraw links the drawn list's control id to m_drawnList, so that list's draw, measure
    // and compare messages reach that object. The "Refused" caption is the one the refusal test
    // waits for.
    CFieldsDlg() : CDialog(IDD_TEST_FIELDS) {
        m_pszMessageCaption = "Refused";
        SetOwnerDraw(IDC_T_DRAWN_LIST, m_drawnList);
    }

    std::string m_strText = "abc";
    int m_nNumber = 42;
    int m_bCheck = 1;
    int m_nRadio = 1;
    int m_nListIndex = 2;
    std::string m_strCombo = "Be";
    CDrawnList m_drawnList;

protected:
    // The entries are added before the base call. The first test finds index 2 and "Beta" already
    // selected when its script starts, and that needs the entries to exist.
    BOOL OnInitDialog() override {
        CComboBox list(GetItem(IDC_T_LIST_COMBO));
        CComboBox edit(GetItem(IDC_T_EDIT_COMBO));
        for (const char* entry : {"Alpha", "Beta", "Gamma"}) {
            list.AddString(entry);
            edit.AddString(entry);
        }
        CListBox drawn(GetItem(IDC_T_DRAWN_LIST));
        // The data is added out of order as 1, 3, 2; CompareItem leaves the list showing 3, 2, 1.
        for (LPARAM data : {1, 3, 2}) drawn.AddItem(data);
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange& dx) override {
        dx.Text(IDC_T_TEXT, m_strText);
        // The number must lie between 0 and 100 inclusive. The refusal test shows the two
        // messages: one for text that is not a whole number, one for a value outside the range.
        dx.Number(IDC_T_NUMBER, m_nNumber, 0, 100);
        dx.Check(IDC_T_CHECK, m_bCheck);
        // The value is an index counted from IDC_T_RADIO_ONE: 1 checks the second button, and
        // checking the third button reads back as 2.
        dx.Radio(IDC_T_RADIO_ONE, m_nRadio);
        dx.ComboIndex(IDC_T_LIST_COMBO, m_nListIndex);
        // The text selects the first entry it begins, so "Be" selects "Beta" at index 1. Text that
        // matches no entry is read back exactly as typed.
        dx.ComboText(IDC_T_EDIT_COMBO, m_strCombo);
    }
    // Returning false for every other command leaves OK, Cancel and the close box to the base
    // handling, which the command test relies on.
    bool OnCommand(UINT id, UINT code, HWND) override {
        if (id != IDC_T_OTHER || code != BN_CLICKED) return false;
        EndDialog(kOtherResult);
        return true;
    }
    // An exception thrown here is not allowed to end the dialog: the exception test sees it
    // reported in a message box, after which the dialog still answers WM_ANSWER.
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_ANSWER:
            return 1234;
        case WM_OUT_OF_MEMORY:
            throw std::bad_alloc();
        default:
            return CDialog::OnMessage(message, wParam, lParam);
        }
    }
};

// The result is the zero-based index of the current selection.
LRESULT ComboSelection(HWND dialog, int id) {
    return ::SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
}

TEST(DialogTest, DataExchangeMovesEveryKindOfFieldBothWays) {
    CFieldsDlg dialog;
    CModalScript script("Fields", [](HWND dlg) {
        EXPECT_EQ(TextOf(::GetDlgItem(dlg, IDC_T_TEXT)), "abc");
        EXPECT_EQ(TextOf(::GetDlgItem(dlg, IDC_T_NUMBER)), "42");
        EXPECT_EQ(::IsDlgButtonChecked(dlg, IDC_T_CHECK), BST_CHECKED);
        EXPECT_EQ(::IsDlgButtonChecked(dlg, IDC_T_RADIO_TWO), BST_CHECKED);
        EXPECT_EQ(::IsDlgButtonChecked(dlg, IDC_T_RADIO_ONE), BST_UNCHECKED);
        EXPECT_EQ(ComboSelection(dlg, IDC_T_LIST_COMBO), 2);
        EXPECT_EQ(ComboSelection(dlg, IDC_T_EDIT_COMBO), 1);  // "Beta" begins with "Be"

        ::SetDlgItemTextA(dlg, IDC_T_TEXT, "typed");
        ::SetDlgItemTextA(dlg, IDC_T_NUMBER, " 15 ");
        ::CheckDlgButton(dlg, IDC_T_CHECK, BST_UNCHECKED);
        ::CheckRadioButton(dlg, IDC_T_RADIO_ONE, IDC_T_RADIO_THREE, IDC_T_RADIO_THREE);
        ::CheckDlgButton(dlg, IDC_T_AFTER_GROUP, BST_CHECKED);  // another group
        ::SendDlgItemMessageA(dlg, IDC_T_LIST_COMBO, CB_SETCURSEL, 0, 0);
        ::SetDlgItemTextA(dlg, IDC_T_EDIT_COMBO, "free text");
        ClickButton(dlg, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Ran());
    EXPECT_EQ(dialog.m_strText, "typed");
    EXPECT_EQ(dialog.m_nNumber, 15);
    EXPECT_EQ(dialog.m_bCheck, 0);
    // Radio three is index 2. The checked button after the group does not change the value.
    EXPECT_EQ(dialog.m_nRadio, 2);
    EXPECT_EQ(dialog.m_nListIndex, 0);
    EXPECT_EQ(dialog.m_strCombo, "free text");
    // Once DoModal returns, the dialog no longer holds a window.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(DialogTest, ARefusedNumberKeepsTheDialogOpenAndSaysWhy) {
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"abc", "Please enter a whole number."},
        {"", "Please enter a whole number."},
        {"12x", "Please enter a whole number."},
        {"101", "Please enter a number between 0 and 100."},
        {"-1", "Please enter a number between 0 and 100."},
    };
    CFieldsDlg dialog;
    CModalScript script("Fields", [&](HWND dlg) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            std::string shown;
            // A fresh script is made for each case before the click, since the refusal box runs
            // modally inside the OK click. The script records the text shown and then closes the
            // box.
            CModalScript closeMessage("Refused", [&](HWND box) {
                shown = TextOf(::GetDlgItem(box, 0xFFFF));
                ClickButton(box, IDOK);
            });
            ::SetDlgItemTextA(dlg, IDC_T_TEXT, "changed");
            ::SetDlgItemTextA(dlg, IDC_T_NUMBER, c.typed);
            ClickButton(dlg, IDOK);
            EXPECT_EQ(shown, c.message);
            EXPECT_TRUE(::IsWindow(dlg));
            // After a refusal, focus returns to the field that was refused.
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg, IDC_T_NUMBER));
            // A refused click stores nothing, so the number keeps its starting 42.
            EXPECT_EQ(dialog.m_nNumber, 42);
        }
        ClickButton(dlg, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Ran());
}

TEST(DialogTest, CommandsReachTheirHandlers) {
    struct Case {
        const char* name;
        void (*act)(HWND);
        INT_PTR result;
    };
    const Case cases[] = {
        {"Cancel button", [](HWND dlg) { ClickButton(dlg, IDCANCEL); }, IDCANCEL},
        {"close box", [](HWND dlg) { ::SendMessageA(dlg, WM_CLOSE, 0, 0); }, IDCANCEL},
        {"own button", [](HWND dlg) { ClickButton(dlg, IDC_T_OTHER); }, kOtherResult},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFieldsDlg dialog;
        dialog.m_strText = "kept";
        CModalScript script("Fields", c.act);
        EXPECT_EQ(dialog.DoModal(), c.result);
        // Leaving by any path other than OK does not copy the controls back, so the field keeps
        // "kept".
        EXPECT_EQ(dialog.m_strText, "kept");
    }
}

TEST(DialogTest, AnExceptionInAHandlerIsReportedAndTheDialogGoesOn) {
    CFieldsDlg dialog;
    std::string reported;
    CModalScript script("Fields", [&](HWND dlg) {
        CModalScript box("Quelmaris", [&](HWND hwnd) {
            reported = MessageBoxText(hwnd);
            ClickButton(hwnd, IDOK);
        });
        ::SendMessageA(dlg, WM_OUT_OF_MEMORY, 0, 0);
        EXPECT_TRUE(box.Ran());
        // The dialog still answers messages after the exception has been reported.
        EXPECT_EQ(::SendMessageA(dlg, WM_ANSWER, 0, 0), 1234);
        ClickButton(dlg, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(reported, "Error: Not Enough Memory.");
}

TEST(DialogTest, ADialogOpensInTheMiddleOfTheScreen) {
    CFieldsDlg dialog;
    RECT area;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    CModalScript script("Fields", [&](HWND dlg) {
        RECT r;
        ::GetWindowRect(dlg, &r);
        // Both centres are compared doubled, so no halving is needed. The tolerance of 1 allows
        // for rounding when the difference in sizes is odd; for example, an area of 0..1920 and a
        // dialog of 660..1260 both sum to 1920.
        EXPECT_LE(std::abs((r.left + r.right) - (area.left + area.right)), 1);
        EXPECT_LE(std::abs((r.top + r.bottom) - (area.top + area.bottom)), 1);
        ClickButton(dlg, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_TRUE(script.Ran());
}

TEST(DialogTest, OwnerDrawMessagesReachTheControlsObject) {
    CFieldsDlg dialog;
    CModalScript script("Fields", [&](HWND dlg) {
        CListBox list(::GetDlgItem(dlg, IDC_T_DRAWN_LIST));
        ASSERT_EQ(list.GetCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const LPARAM expected = 3 - i;  // sorted by the object's comparison
            EXPECT_EQ(list.GetItemData(i), expected);
            // The height follows the same data, so the first row, with data 3, is 13 pixels.
            EXPECT_EQ(list.SendMessage(LB_GETITEMHEIGHT, i), 10 + expected);
        }
        // The record is cleared first, so only the draws caused by this redraw are counted. They
        // arrive in display order, from top to bottom.
        dialog.m_drawnList.m_drawn.clear();
        ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        EXPECT_EQ(dialog.m_drawnList.m_drawn, (std::vector<ULONG_PTR>{3, 2, 1}));
        ClickButton(dlg, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_TRUE(script.Ran());
}

TEST(DialogTest, DialogColoursPaintTheDialogAndItsLabelsAndResultsReachTheSender) {
    const COLORREF background = RGB(0, 128, 128);
    const COLORREF text = RGB(255, 0, 0);
    // The colours are set before the dialog is created, so its first painting already uses them.
    SetDialogColors(background, text);
    CFieldsDlg dialog;
    CModalScript script("Fields", [&](HWND dlg) {
        EXPECT_EQ(::SendMessageA(dlg, WM_ANSWER, 0, 0), 1234);
        ::RedrawWindow(dlg, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        HDC dc = ::GetDC(dlg);
        RECT client;
        ::GetClientRect(dlg, &client);
        // The pixel is sampled 3 pixels in from the corner, which keeps it off the frame.
        EXPECT_EQ(::GetPixel(dc, client.right - 3, client.bottom - 3), background);
        // Some of the label's pixels are its text, the others its background.
        RECT label;
        ::GetWindowRect(::GetDlgItem(dlg, IDC_T_LABEL), &label);
        ::MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&label), 2);
        int textPixels = 0;
        int backgroundPixels = 0;
        for (int y = label.top; y < label.bottom; ++y) {
            for (int x = label.left; x < label.right; ++x) {
                const COLORREF pixel = ::GetPixel(dc, x, y);
                textPixels += pixel == text;
                backgroundPixels += pixel == background;
            }
        }
        const int all = (label.right - label.left) * (label.bottom - label.top);
        EXPECT_GT(textPixels, 20);
        // Every pixel of the label is either the text colour or the dialog background, so the
        // label's background is painted in the dialog colour. More than 20 text pixels shows that
        // the text itself is drawn in red.
        EXPECT_EQ(textPixels + backgroundPixels, all);
        // Edit boxes keep the system's window colour.
        RECT edit;
        ::GetWindowRect(::GetDlgItem(dlg, IDC_T_TEXT), &edit);
        ::MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&edit), 2);
        // The pixel is sampled 4 pixels inside the edit's corner, which clears its border.
        EXPECT_EQ(::GetPixel(dc, edit.right - 4, edit.bottom - 4), ::GetSysColor(COLOR_WINDOW));
        ::ReleaseDC(dlg, dc);
        ClickButton(dlg, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_TRUE(script.Ran());
}

}  // namespace
