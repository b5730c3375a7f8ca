// The Capture Picture dialog: the captured picture in a preview, and the
// month and year it is to be shown for.
#pragma once

#include "win32/capture/screen_capture.h"
#include "win32/display/picture_wnd.h"
#include "win32/framework/controls.h"
#include "win32/framework/dialog.h"

// A picture window that shows a capture owned by someone else and lets go of
// it when its window goes.
class CCapturePreview : public CBmpWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Shows the capture until Forget or the end of the window.
    void Show(const CCapture& capture);
    void Forget();
};

class CCaptureDlg : public CDialog {
public:
    CCaptureDlg();

    // The latest capture, shown while the dialog is open and saved after OK;
    // the next capture takes its place.
    CCapture m_capture;
    CCapturePreview m_preview;
    CComboBox m_comboMonth;
    CButton m_frame;
    // The chosen year and month (0 is January); they stay after the dialog.
    UINT m_nYear = 0;
    int m_nMonth = -1;

protected:
    BOOL OnInitDialog() override;
    // Takes the year only when the year box holds one; otherwise says why and
    // stays open.
    void OnOK() override;
};
