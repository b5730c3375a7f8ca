// The Capture Picture dialog: the preview fitted into its frame, the month
// list, today's month and year, and the year box's refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "capture_test_support.h"
#include "core/base/clock.h"
#include "dialog_input.h"
#include "modal_script.h"
#include "win32/capture/capture_dlg.h"
#include "win32/resources/resource.h"
#include "win32_test_support.h"

namespace {

constexpr COLORREF kTeal = RGB(0, 128, 128);

// Paints every pixel of a capture the same known colour, so the preview's middle pixel can be
// checked whatever the scaling.
COLORREF Teal(int, int) {
    return kTeal;
}

// Maps the control's two screen corners into its parent's client coordinates, so the preview and
// frame rectangles can be compared in one coordinate system.
RECT ClientRectOf(HWND control) {
    RECT r;
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class CaptureDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Today is fixed at 4 July 2026, which sets the month and year the dialog starts with.
        SetClockSource([] { return LocalClock(2026, 7, 4, 12, 0, 0); });
    }
    void TearDown() override { SetClockSource(nullptr); }

    // Runs the dialog on a width x height capture; the action runs inside it.
    INT_PTR Run(int width, int height, std::function<void(HWND)> action) {
        // Each run shows a fresh painted capture. CModalScript runs the action once the window
        // captioned "Capture Picture" is up, and the test fails if it never ran.
        m_dlg.m_capture.m_bitmap.Reset(PaintedBitmap(width, height, 0, Teal));
        CModalScript script("Capture Picture", std::move(action));
        const INT_PTR result = m_dlg.DoModal();
        EXPECT_TRUE(script.Ran());
        return result;
    }

    CCaptureDlg m_dlg;
};

TEST_F(CaptureDlgTest, ListsTheMonthsAndStartsAtTodaysMonthAndYear) {
    std::string months;
    int selected = -1;
    std::string year;
    HBITMAP shown = nullptr;
    const INT_PTR result = Run(40, 30, [&](HWND dialog) {
        const HWND combo = ::GetDlgItem(dialog, IDC_CAP_MONTH);
        for (const std::string& month : ComboEntries(combo)) months += month + " ";
        selected = static_cast<int>(::SendMessageA(combo, CB_GETCURSEL, 0, 0));
        year = TextOf(::GetDlgItem(dialog, IDC_CAP_YEAR));
        shown = m_dlg.m_preview.m_hBitmap;
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(months,
              "January February March April May June July August September October November "
              "December ");
    // Months are counted from 0, so July, the seventh month, is entry 6 both in the list and in
    // m_nMonth.
    EXPECT_EQ(selected, 6);
    EXPECT_EQ(year, "2026");
    EXPECT_EQ(m_dlg.m_nMonth, 6);
    EXPECT_EQ(m_dlg.m_nYear, 2026u);

    // The preview showed the capture and gave it back whole when it closed.
    EXPECT_EQ(shown, static_cast<HBITMAP>(m_dlg.m_capture.m_bitmap));
    // After closing, the preview no longer holds the bitmap. GetObjectA still succeeds on the
    // capture's handle, so the bitmap was handed back and not deleted.
    EXPECT_EQ(m_dlg.m_preview.m_hBitmap, nullptr);
    BITMAP info{};
    EXPECT_NE(::GetObjectA(m_dlg.m_capture.m_bitmap, sizeof info, &info), 0);
}

TEST_F(CaptureDlgTest, YearBoxTakesZeroToFourDigitYearsAndRefusesTheRest) {
    struct Case {
        const char* text;
        unsigned year;        // when taken
        const char* message;  // when refused
    };
    const Case cases[] = {
        {"2026", 2026, nullptr},
        {"9999", 9999, nullptr},
        {"2021", 2021, nullptr},
        {"0", 0, nullptr},
        {" 1999 ", 1999, nullptr},
        {"10000", 0, "Please enter a year from 0 to 9999."},
        {"4294967296", 0, "Please enter a year from 0 to 9999."},
        {"-1", 0, "Please enter the year as a whole number."},
        {"20x6", 0, "Please enter the year as a whole number."},
        {"", 0, "Please enter the year as a whole number."},
    };
    int month = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Steps 5 months each time: 5, 10, 3, 8, 1, 6, 11, 4, 9, 2. Each accepted case therefore
        // expects a different month, and a month left over from an earlier run cannot pass.
        month = (month + 5) % 12;
        std::string message = "<none>";
        bool stayedOpen = false;
        bool focusOnYear = false;
        const INT_PTR result = Run(40, 30, [&](HWND dialog) {
            const HWND yearBox = ::GetDlgItem(dialog, IDC_CAP_YEAR);
            ::SetWindowTextA(yearBox, c.text);
            ::SendMessageA(::GetDlgItem(dialog, IDC_CAP_MONTH), CB_SETCURSEL, month, 0);
            // Set up before OK is pressed, so the message box opened while OK is handled is read
            // and closed from inside the dialog's own modal loop.
            CModalScript box("Quelmaris Capture", [&](HWND messageBox) {
                message = MessageBoxText(messageBox);
                ClickButton(messageBox, IDOK);
            });
            ClickButton(dialog, IDOK);
            // After a refusal the dialog must still be open with the focus on the year box, and
            // only then is it cancelled. That is why refused cases end in IDCANCEL.
            stayedOpen = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
            focusOnYear = ::GetFocus() == yearBox;
            if (stayedOpen) ClickButton(dialog, IDCANCEL);
        });
        if (c.message == nullptr) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(message, "<none>");
            EXPECT_EQ(m_dlg.m_nYear, c.year);
            EXPECT_EQ(m_dlg.m_nMonth, month);
        } else {
            EXPECT_EQ(message, c.message);
            EXPECT_TRUE(stayedOpen);
            EXPECT_TRUE(focusOnYear);
            EXPECT_EQ(result, IDCANCEL);
        }
    }
}

TEST_F(CaptureDlgTest, PreviewKeepsProportionsUpToFourToThreeAndFillsTheWidthBeyond) {
    struct Case {
        int width;
        int height;
        bool fillsWidth;
    };
    for (const Case& c :
         {Case{200, 100, true}, Case{100, 100, false}, Case{60, 90, false}, Case{400, 300, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        RECT box{};
        RECT preview{};
        bool visible = false;
        COLORREF middle = CLR_INVALID;
        Run(c.width, c.height, [&](HWND dialog) {
            box = ClientRectOf(::GetDlgItem(dialog, IDC_CAP_FRAME));
            const HWND previewWnd = ::GetDlgItem(dialog, IDC_BMPWND);
            preview = ClientRectOf(previewWnd);
            visible = ::IsWindowVisible(previewWnd) && TextOf(previewWnd) == "BmpWnd";
            ::RedrawWindow(previewWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            HDC dc = ::GetDC(previewWnd);
            middle = ::GetPixel(dc, (preview.right - preview.left) / 2,
                                (preview.bottom - preview.top) / 2);
            ::ReleaseDC(previewWnd, dc);
            ClickButton(dialog, IDCANCEL);
        });
        EXPECT_TRUE(visible);
        EXPECT_EQ(middle, kTeal);
        // Whatever the shape, the preview starts 10 pixels below the frame's top and ends 5 above
        // its bottom, so only the width depends on the capture.
        EXPECT_EQ(preview.top, box.top + 10);
        EXPECT_EQ(preview.bottom, box.bottom - 5);
        const int height = preview.bottom - preview.top;
        if (c.fillsWidth) {
            EXPECT_EQ(preview.left, box.left + 5);
            EXPECT_EQ(preview.right, box.right - 5);
        } else {
            // Both margins are halved and truncated, so an odd spare pixel widens it.
            EXPECT_NEAR(preview.right - preview.left, height * c.width / c.height, 1);
            EXPECT_LE(std::abs((preview.left - box.left) - (box.right - preview.right)), 1);
        }
    }
}

}  // namespace
