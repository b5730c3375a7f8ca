/*
 * Runs CPropertyPage dialogs as the pages of a comctl32 property sheet. DoModal builds one
 * PROPSHEETPAGEA per page, whose lParam carries the page object. PageProc takes that object on
 * WM_INITDIALOG and hands each message to CDialog::Dispatch. The sheet's notifications then reach
 * the page's OnMessage: activation fills the controls, leaving a page reads them back, and apply
 * asks OnApply.
 */
#include "win32/framework/property_sheet.h"

#include <commctrl.h>
#include <prsht.h>

#include "win32/framework/late_library.h"

void CPropertyPage::SetModified(bool changed) const {
    // The sheet is the page's parent. The page's own handle tells the sheet which page changed,
    // which turns its Apply button on or off.
    const HWND sheet = GetParentHwnd();
    ::SendMessageA(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd),
                   0);
}

void CPropertyPage::CancelToClose() const {
    ::SendMessageA(GetParentHwnd(), PSM_CANCELTOCLOSE, 0, 0);
}

void CPropertyPage::OnSetActive() {
    UpdateData(false);
}

bool CPropertyPage::OnKillActive() {
    return UpdateData(true);
}

std::optional<LRESULT> CPropertyPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_NOTIFY) return CDialog::OnMessage(message, wParam, lParam);
    // The lParam of every WM_NOTIFY is an NMHDR, so its code can be read before the notification
    // is known.
    switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
    case PSN_SETACTIVE:
        OnSetActive();
        return 0;
    case PSN_KILLACTIVE:
        // For PSN_KILLACTIVE, TRUE keeps the page active, so a refused value holds the user on
        // this page.
        return OnKillActive() ? FALSE : TRUE;
    case PSN_APPLY:
        // PSNRET_INVALID keeps the sheet open instead of closing it after apply.
        return OnApply() ? PSNRET_NOERROR : PSNRET_INVALID;
    default:
        return CDialog::OnMessage(message, wParam, lParam);
    }
}

INT_PTR CALLBACK CPropertyPage::PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A page's WM_INITDIALOG carries its PROPSHEETPAGEA, which carries the object.
    CDialog* page =
        message == WM_INITDIALOG
            ? reinterpret_cast<CPropertyPage*>(reinterpret_cast<PROPSHEETPAGEA*>(lParam)->lParam)
            : reinterpret_cast<CDialog*>(::GetWindowLongPtrA(hwnd, DWLP_USER));
    return Dispatch(page, hwnd, message, wParam, lParam);
}

INT_PTR CPropertySheet::DoModal(HWND owner) {
    const auto initControls =
        Comctl32().Get<decltype(::InitCommonControlsEx)>("InitCommonControlsEx");
    const auto propertySheet = Comctl32().Get<decltype(::PropertySheetA)>("PropertySheetA");
    // Without either function no sheet is shown, and -1 is returned, as for a dialog that could
    // not be created.
    if (initControls == nullptr || propertySheet == nullptr) return -1;
    // ICC_TAB_CLASSES registers the tab control that the sheet is built on.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES};
    initControls(&controls);

    std::vector<PROPSHEETPAGEA> pages(m_pages.size());
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        PROPSHEETPAGEA& page = pages[i];
        page.dwSize = sizeof page;
        page.dwFlags = PSP_DEFAULT;
        page.hInstance = ::GetModuleHandleA(nullptr);
        page.pszTemplate = MAKEINTRESOURCEA(m_pages[i]->m_nTemplateId);
        page.pfnDlgProc = &CPropertyPage::PageProc;
        // Only a pointer is stored, so each page object must outlive the modal call below.
        page.lParam = reinterpret_cast<LPARAM>(m_pages[i]);
    }
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    // PSH_PROPSHEETPAGE makes ppsp an array of page descriptions, which the sheet creates itself.
    header.dwFlags = PSH_PROPSHEETPAGE;
    header.hwndParent = owner;
    header.hInstance = ::GetModuleHandleA(nullptr);
    header.pszCaption = m_strCaption.c_str();
    header.nPages = static_cast<UINT>(pages.size());
    header.nStartPage = 0;
    header.ppsp = pages.data();
    return propertySheet(&header);
}
