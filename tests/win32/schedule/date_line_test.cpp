// The date line of the appointment sheet and of the reminder drawn whole: the
// ink in its box is the ink of the same text drawn without any box, under the
// program's dialogs and under templates in other dialog fonts.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "dib_surface.h"
#include "modal_script.h"
#include "win32/framework/gdi.h"
#include "win32/resources/resource.h"
#include "win32/schedule/appt_prop_dlg.h"
#include "win32/schedule/date_line_font.h"
#include "win32/schedule/reminder_dlg.h"
#include "win32_test_support.h"

namespace {

// The widest weekday and month names, and a short line.
const char* const kDateLines[] = {"Wednesday, September 30, 2026\n12:00 Pm",
                                  "Tuesday, December 15, 2026\n7:34 Pm",
                                  "Sunday, May 3, 2026\n1:05 Am"};

struct CInk {
    int width = 0;
    int height = 0;
};

// The bounding box of every pixel that is not the most common colour.
CInk InkOf(const std::vector<DWORD>& pixels, int width) {
    std::map<DWORD, int> counts;
    for (DWORD p : pixels) ++counts[p];
    const DWORD background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    const int height = static_cast<int>(pixels.size()) / width;
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[y * width + x] == background) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? CInk{} : CInk{right - left + 1, bottom - top + 1};
}

// The text in the date-line font on a page without limits.
CInk FreeInk(const std::string& text) {
    constexpr int kWidth = 800, kHeight = 200;
    CDibSurface surface(kWidth, kHeight);
    const CFont font(CreateDateLineFont());
    CSelectObject select(surface.m_hDC, font);
    RECT all{0, 0, kWidth, kHeight};
    ::FillRect(surface.m_hDC, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetTextColor(surface.m_hDC, RGB(0, 0, 0));
    ::SetBkMode(surface.m_hDC, TRANSPARENT);
    ::DrawTextA(surface.m_hDC, text.c_str(), -1, &all, DT_CENTER);
    return InkOf(surface.Pixels(), kWidth);
}

// The ink of the box as it is drawn now, compared with the free text's.
void ExpectWhole(HWND box) {
    ::RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ::GdiFlush();
    const std::string text = TextOf(box);
    RECT client{};
    ::GetClientRect(box, &client);
    const CInk shown = InkOf(ClientPixels(box), client.right);
    const CInk free = FreeInk(text);
    ASSERT_GT(free.height, 0);
    // One pixel either way for anti-aliased edges on another background.
    EXPECT_NEAR(shown.height, free.height, 1) << text << ": lines broken or cut";
    EXPECT_NEAR(shown.width, free.width, 1) << text << ": lines broken or cut";
}

HFONT s_font = nullptr;  // the date-line font of the dialogs made from a template here

class CNoOwner : public CApptSheetOwner {
public:
    void ApplyPages() override {}
};

}  // namespace

TEST(DateLineTest, TheSheetShowsItWholeAndItsOtherControlsStay) {
    struct Other {
        int id;
        RECT place;  // x, y and size in dialog units
    };
    const Other others[] = {{IDC_ADD_TEXT, {7, 7, 218, 59}},
                            {IDC_ADD_REPEAT, {7, 72, 32, 12}},
                            {IDC_ADD_EVERY, {42, 72, 28, 34}},
                            {IDC_ADD_UNIT, {83, 72, 59, 57}}};
    for (const CTime& when : {CTime(2026, 9, 30, 12, 0, 0), CTime(2026, 12, 15, 19, 34, 0),
                              CTime(2026, 5, 3, 1, 5, 0)}) {
        bool ran = false;
        CModalScript script(kAddApptCaption, [&](HWND sheet) {
            ran = true;
            const auto page =
                reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
            ExpectWhole(::GetDlgItem(page, IDC_ADD_WHEN));
            for (const Other& other : others) {
                RECT expected = other.place;
                ::MapDialogRect(page, &expected);
                RECT actual{};
                ::GetWindowRect(::GetDlgItem(page, other.id), &actual);
                ::MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&actual), 2);
                EXPECT_EQ(actual.left, expected.left) << other.id;
                EXPECT_EQ(actual.top, expected.top) << other.id;
            }
            ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        });
        CNoOwner owner;
        RunAddApptSheet(owner, nullptr, when);
        EXPECT_TRUE(ran);
    }
}

TEST(DateLineTest, TheReminderShowsItWhole) {
    for (const char* line : kDateLines) {
        bool ran = false;
        CModalScript script("You Have An Appointment:", [&](HWND dialog) {
            ran = true;
            ExpectWhole(::GetDlgItem(dialog, IDC_REM_DATE));
            ClickButton(dialog, IDCANCEL);
        });
        CReminderDlg dialog({"Dentist", false, false, "Week(s)", "1", line});
        dialog.DoModal();
        EXPECT_TRUE(ran);
    }
}

namespace {

// A dialog of the sheet page's size with only its date box, in a given font.
std::vector<WORD> DateBoxTemplate(const char* face, WORD points) {
    std::vector<WORD> t;
    auto dword = [&t](DWORD d) {
        t.push_back(LOWORD(d));
        t.push_back(HIWORD(d));
    };
    auto text = [&t](const char* s) {
        for (; *s != '\0'; ++s) t.push_back(static_cast<WORD>(*s));
        t.push_back(0);
    };
    dword(DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE);
    dword(0);
    for (WORD w : {WORD{1}, WORD{0}, WORD{0}, WORD{235}, WORD{138}, WORD{0}, WORD{0}})
        t.push_back(w);
    text("Date box");
    t.push_back(points);
    text(face);
    if (t.size() % 2 != 0) t.push_back(0);  // items start on a DWORD
    dword(SS_CENTER | WS_CHILD | WS_VISIBLE);
    dword(0);
    for (WORD w : {WORD{95}, WORD{108}, WORD{133}, WORD{27}, WORD{IDC_ADD_WHEN}, WORD{0xFFFF},
                   WORD{0x0082}, WORD{0}, WORD{0}}) {
        t.push_back(w);
    }
    return t;
}

INT_PTR CALLBACK FitOnInit(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG) return FALSE;
    const HWND box = ::GetDlgItem(dialog, IDC_ADD_WHEN);
    ::SetWindowTextA(box, reinterpret_cast<const char*>(lParam));
    ::SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(s_font), TRUE);
    FitDateLineBox(box);
    return TRUE;
}

}  // namespace

TEST(DateLineTest, WholeUnderOtherDialogFonts) {
    struct Face {
        const char* name;
        WORD points;
    };
    const Face faces[] = {
        {"MS Sans Serif", 8}, {"Arial", 6}, {"Times New Roman", 7}, {"Tahoma", 8}, {"Arial", 12}};
    const CFont font(CreateDateLineFont());
    s_font = font;
    for (const Face& face : faces) {
        SCOPED_TRACE(std::string(face.name) + " " + std::to_string(face.points));
        const std::vector<WORD> t = DateBoxTemplate(face.name, face.points);
        for (const char* line : kDateLines) {
            const HWND dialog = ::CreateDialogIndirectParamA(
                ::GetModuleHandleA(nullptr), reinterpret_cast<const DLGTEMPLATE*>(t.data()),
                nullptr, &FitOnInit, reinterpret_cast<LPARAM>(line));
            ASSERT_NE(dialog, nullptr);
            PumpMessages();
            ExpectWhole(::GetDlgItem(dialog, IDC_ADD_WHEN));
            ::DestroyWindow(dialog);
        }
    }
}
