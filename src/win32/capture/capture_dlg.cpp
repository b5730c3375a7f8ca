/*
 * Shows the latest capture in a preview child fitted inside a frame control, and asks for the
 * month and year the capture belongs to. OnInitDialog reads m_capture, so the capture must be in
 * place before the dialog opens. It sets the month and year to today when the local time can be
 * read. OnOK stores them only after the year box passes ReadYearEntry, and they can still be read
 * after the dialog ends.
 */
#include "win32/capture/capture_dlg.h"

#include <ctime>
#include <string>

#include "core/base/local_time.h"
#include "core/base/names.h"
#include "core/capture/capture_rules.h"
#include "win32/capture/capture_save.h"
#include "win32/resources/resource.h"

LRESULT CCapturePreview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The preview lets go of the capture before the base class destroys the window, so the capture
    // can be replaced or freed later.
    if (message == WM_DESTROY) {
        Forget();
    }
    return CBmpWnd::WindowProc(message, wParam, lParam);
}

void CCapturePreview::Show(const CCapture& capture) {
    SetBitmap(capture.m_bitmap, capture.m_palette);
}

void CCapturePreview::Forget() {
    SetBitmap(nullptr, nullptr);
}

CCaptureDlg::CCaptureDlg() : CDialog(IDD_CAPTURE) {}

BOOL CCaptureDlg::OnInitDialog() {
    m_comboMonth.Attach(GetItem(IDC_CAP_MONTH));
    m_frame.Attach(GetItem(IDC_CAP_FRAME));
    m_preview.CreateChild("BmpWnd", IDC_BMPWND, m_hWnd);

    // The preview is placed inside the frame's rectangle in dialog coordinates, fitted to the
    // bitmap's size; without a bitmap, GetObjectA fails and the size stays 0 x 0.
    const RECT box = m_frame.GetWindowRectIn(m_hWnd);
    BITMAP size{};
    ::GetObjectA(m_capture.m_bitmap, sizeof size, &size);
    const CPreviewRect place = FitCapturePreview(
        CPreviewRect{box.left, box.top, box.right, box.bottom}, size.bmWidth, size.bmHeight);
    m_preview.Show(m_capture);
    m_preview.MoveWindow(place.m_nLeft, place.m_nTop, place.m_nRight - place.m_nLeft,
                         place.m_nBottom - place.m_nTop, TRUE);

    m_comboMonth.ResetContent();
    for (int month = 0; month < 12; ++month) {
        m_comboMonth.AddString(GetMonthName(month));
    }
    std::tm now{};
    // tm_mon counts from 0, like the combo's entries, and tm_year counts from 1900. When local
    // time cannot be read, the earlier values stay, and on a first opening month -1 leaves the
    // combo with no selection.
    if (ReadLocalTime(now)) {
        m_nMonth = now.tm_mon;
        m_nYear = static_cast<UINT>(now.tm_year + 1900);
    }
    m_comboMonth.SetCurSel(m_nMonth);
    CWindow(GetItem(IDC_CAP_YEAR)).SetWindowText(std::to_string(m_nYear));
    return TRUE;
}

void CCaptureDlg::OnOK() {
    const CEdit yearBox(GetItem(IDC_CAP_YEAR));
    unsigned year = 0;
    const YearEntry entry = ReadYearEntry(yearBox.GetWindowText(), year);
    // A rejected year gives its reason, puts the focus back in the box with all its text selected
    // for retyping, and leaves both fields and the dialog as they were.
    if (entry != YearEntry::kAccepted) {
        ::MessageBoxA(m_hWnd, YearEntryMessage(entry), CaptureCaption().c_str(),
                      MB_OK | MB_ICONEXCLAMATION);
        yearBox.SetFocus();
        yearBox.SetSel(0, -1);
        return;
    }
    m_nYear = year;
    m_nMonth = m_comboMonth.GetCurSel();
    EndDialog(IDOK);
}
