#include "win32/dialogs/help_dlg.h"

#include "win32/resources/resource.h"

CHelpDlg::CHelpDlg() : CDialog(IDD_HELP) {}

BOOL CHelpDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    char text[4096] = "";
    ::LoadStringA(::GetModuleHandleA(nullptr), IDS_HELP, text, sizeof text);
    ::SetDlgItemTextA(m_hWnd, IDC_HELP_TEXT, text);
    // The text to read, not selected for typing over.
    ::SetFocus(GetItem(IDOK));
    return FALSE;
}
