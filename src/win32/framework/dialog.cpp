/*
 * Runs modal dialogs from a resource template. The CDialog object is tied to its window through
 * DWLP_USER at WM_INITDIALOG and untied at WM_NCDESTROY. OnMessage returns an optional result,
 * which Dispatch turns into the dialog procedure's return value or DWLP_MSGRESULT. CDataExchange
 * moves values between members and controls in either direction and skips every later field after
 * the first failed one. The colours set by SetDialogColors apply to every dialog at once.
 */
#include "win32/framework/dialog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "win32/framework/controls.h"
#include "win32/framework/gdi.h"

namespace {

// The brush and text colour that SetDialogColors chose; none at first.
struct DialogColors {
    CBrush brush;
    COLORREF background = 0;
    COLORREF text = 0;
};

DialogColors& Colors() {
    // Made on first use; the brush stays empty until SetDialogColors is called, and until then
    // dialogs keep the system's colours.
    static DialogColors colors;
    return colors;
}

// Messages whose result is the dialog procedure's return value itself.
bool ReturnsItsResult(UINT message) {
    // For these messages the dialog procedure returns the value itself rather than setting
    // DWLP_MSGRESULT; the colour messages return their brush this way.
    switch (message) {
    case WM_INITDIALOG:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return true;
    default:
        return false;
    }
}

CDialog* AttachedDialog(HWND hwnd) {
    // Messages that arrive before WM_INITDIALOG find 0 here, and Dispatch leaves them to the
    // default handling.
    return reinterpret_cast<CDialog*>(::GetWindowLongPtrA(hwnd, DWLP_USER));
}

}  // namespace

void SetDialogColors(COLORREF background, COLORREF text) {
    DialogColors& colors = Colors();
    // Reset replaces the previous brush, and the new colours show at each dialog's next erase or
    // control paint.
    colors.brush.Reset(::CreateSolidBrush(background));
    colors.background = background;
    colors.text = text;
}

INT_PTR CDialog::DoModal(HWND owner) {
    // The object's address rides in as the init parameter, which DialogProc picks up at
    // WM_INITDIALOG.
    return ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_nTemplateId), owner,
                             &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
}

bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

void CDialog::SetOwnerDraw(UINT id, COwnerDrawControl& control) {
    m_ownerDraw.emplace_back(id, &control);
}

COwnerDrawControl* CDialog::OwnerDrawOf(UINT id) const {
    // Lookup is linear, and for a repeated id the first registration wins; the controls are not
    // owned and must outlive the dialog.
    for (const auto& [controlId, control] : m_ownerDraw) {
        if (controlId == id) return control;
    }
    return nullptr;
}

void CDialog::CenterWindow() const {
    // Over the owner while it is shown, else in the middle of the work area.
    RECT area{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT centre = area;
    const HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
        ::GetWindowRect(owner, &centre);
    }
    const RECT r = GetWindowRect();
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // For example, a 300-wide dialog in a work area from 0 to 1000 gives x = 350. Over an owner
    // spanning 900 to 1100 it gives 850, and the clamp pulls it back to 700 so it stays on screen.
    int x = (centre.left + centre.right - width) / 2;
    int y = (centre.top + centre.bottom - height) / 2;
    x = std::max<int>(area.left, std::min<int>(x, area.right - width));
    y = std::max<int>(area.top, std::min<int>(y, area.bottom - height));
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CDialog::OnInitDialog() {
    // TRUE lets the system put the focus on the first control.
    UpdateData(false);
    return TRUE;
}

void CDialog::OnOK() {
    // The dialog stays open when validation fails.
    if (UpdateData(true)) EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

bool CDialog::OnCommand(UINT id, UINT code, HWND control) {
    (void)id;
    (void)code;
    (void)control;
    // Returning false leaves the command unhandled, so the system's default processing applies.
    return false;
}

std::optional<LRESULT> CDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        const RECT before = GetWindowRect();
        const BOOL result = OnInitDialog();
        const RECT after = GetWindowRect();
        // A dialog that did not place itself opens centred, as users expect.
        if (!(GetStyle() & WS_CHILD) && ::EqualRect(&before, &after)) CenterWindow();
        return result;
    }
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        if (code == BN_CLICKED && id == IDOK) {
            OnOK();
            return 0;
        }
        if (code == BN_CLICKED && id == IDCANCEL) {
            OnCancel();
            return 0;
        }
        // Commands nobody handled return no result and fall to the system.
        if (OnCommand(id, code, reinterpret_cast<HWND>(lParam))) return 0;
        return std::nullopt;
    }
    case WM_DRAWITEM:
        // For owner-drawn controls, wParam carries the control's id.
        if (COwnerDrawControl* control = OwnerDrawOf(static_cast<UINT>(wParam))) {
            control->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return std::nullopt;
    case WM_MEASUREITEM:
        if (COwnerDrawControl* control = OwnerDrawOf(static_cast<UINT>(wParam))) {
            control->MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return std::nullopt;
    case WM_COMPAREITEM:
        if (COwnerDrawControl* control = OwnerDrawOf(static_cast<UINT>(wParam))) {
            // The comparison result is returned as the procedure's value, as ReturnsItsResult
            // requires.
            return control->CompareItem(*reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam));
        }
        return std::nullopt;
    case WM_ERASEBKGND: {
        // Property pages would otherwise get the tab's background, not the colour of their labels.
        const DialogColors& colors = Colors();
        if (colors.brush == nullptr) return std::nullopt;
        const RECT client = GetClientRect();
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, colors.brush);
        return TRUE;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        const DialogColors& colors = Colors();
        if (colors.brush == nullptr) return std::nullopt;
        const HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(dc, colors.text);
        ::SetBkColor(dc, colors.background);
        // The brush is returned as the procedure's value itself. Returning it tells the system to
        // paint the control's background with it.
        return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(colors.brush));
    }
    default:
        return std::nullopt;
    }
}

INT_PTR CDialog::Dispatch(CDialog* dialog, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (dialog == nullptr) return FALSE;
    if (message == WM_INITDIALOG) {
        dialog->m_hWnd = hwnd;
        ::SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog));
    }
    std::optional<LRESULT> result;
    // Exceptions are reported here rather than passed through the system's callback; the result
    // then stays empty and the message counts as unhandled.
    try {
        result = dialog->OnMessage(message, wParam, lParam);
    } catch (...) {
        ReportCaughtException();
    }
    // WM_NCDESTROY is the last message, so the object is untied and m_hWnd cleared, leaving the
    // object reusable.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        dialog->m_hWnd = nullptr;
    }
    if (!result) return FALSE;
    if (ReturnsItsResult(message)) return static_cast<INT_PTR>(*result);
    ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, *result);
    return TRUE;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CDialog* dialog =
        message == WM_INITDIALOG ? reinterpret_cast<CDialog*>(lParam) : AttachedDialog(hwnd);
    return Dispatch(dialog, hwnd, message, wParam, lParam);
}

HWND CDataExchange::Control(UINT id) const {
    return m_dialog.GetItem(id);
}

void CDataExchange::Fail(HWND control, const std::string& message) {
    // Setting the flag makes every later exchange of this pass return at once.
    m_bFailed = true;
    const std::string caption =
        m_dialog.m_pszMessageCaption ? m_dialog.m_pszMessageCaption : m_dialog.GetWindowText();
    ::MessageBoxA(m_dialog.m_hWnd, message.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    ::SetFocus(control);
    // Focus returns to the bad field with all its text selected.
    CEdit(control).SetSel(0, -1);
}

void CDataExchange::Text(UINT id, std::string& value) {
    if (m_bFailed) return;
    CWindow control(Control(id));
    if (m_bSaveAndValidate) {
        value = control.GetWindowText();
    } else {
        control.SetWindowText(value);
    }
}

bool CDataExchange::NumberInRange(UINT id, long long& value, long long min, long long max) {
    const HWND control = Control(id);
    const std::string text = CWindow(control).GetWindowText();
    // Blanks around it, an optional sign, then digits only.
    std::size_t i = text.find_first_not_of(' ');
    // For example, " -42 " gives i = 1 and end = 4, a minus sign, and the digits 42, so the value
    // is -42. A blank text makes end 0, no digit is read, and the check below fails.
    const std::size_t end = text.find_last_not_of(' ') + 1;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::size_t firstDigit = i;
    long long number = 0;
    // Reading stops after 18 digits, which always fit in a long long. Any longer number leaves i
    // short of end and fails as not whole.
    for (; i < end && std::isdigit(static_cast<unsigned char>(text[i])) && i - firstDigit < 18;
         ++i) {
        number = number * 10 + (text[i] - '0');
    }
    if (i == firstDigit || i != end) {
        Fail(control, "Please enter a whole number.");
        return false;
    }
    number = negative ? -number : number;
    // With min 1 and max 31, an entry of 40 gets "Please enter a number between 1 and 31."
    if (number < min || number > max) {
        char message[96];
        std::snprintf(message, sizeof message, "Please enter a number between %lld and %lld.", min,
                      max);
        Fail(control, message);
        return false;
    }
    value = number;
    return true;
}

template <typename T>
void CDataExchange::NumberField(UINT id, T& value, T min, T max) {
    if (m_bFailed) return;
    long long number = 0;
    if (!m_bSaveAndValidate) {
        CWindow(Control(id)).SetWindowText(std::to_string(value));
    } else if (NumberInRange(id, number, min, max)) {
        // The value is already within [min, max], which are of type T, so the cast back cannot
        // overflow.
        value = static_cast<T>(number);
    }
}

void CDataExchange::Number(UINT id, int& value, int min, int max) {
    NumberField(id, value, min, max);
}

void CDataExchange::Number(UINT id, UINT& value, UINT min, UINT max) {
    NumberField(id, value, min, max);
}

void CDataExchange::Check(UINT id, int& value) {
    if (m_bFailed) return;
    if (m_bSaveAndValidate) {
        // The value is the button's check state, BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
        value = CButton(Control(id)).GetCheck();
    } else {
        CButton(Control(id)).SetCheck(value);
    }
}

void CDataExchange::Radio(UINT firstId, int& index) {
    if (m_bFailed) return;
    // The group runs from its first button up to the next control that starts a
    // group or is no radio button.
    int position = 0;
    int checked = -1;
    for (HWND button = Control(firstId); button != nullptr;
         button = ::GetWindow(button, GW_HWNDNEXT), ++position) {
        const DWORD style = static_cast<DWORD>(::GetWindowLongA(button, GWL_STYLE));
        const DWORD type = style & BS_TYPEMASK;
        const bool isRadio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
        // The first button may carry WS_GROUP itself. Any later one with WS_GROUP, or any control
        // that is not a radio button, ends the group.
        if (!isRadio || (position > 0 && (style & WS_GROUP))) break;
        if (m_bSaveAndValidate) {
            if (CButton(button).GetCheck() == BST_CHECKED) checked = position;
        } else {
            CButton(button).SetCheck(position == index ? BST_CHECKED : BST_UNCHECKED);
        }
    }
    // An index of -1 means no button of the group was checked; loading with -1 unchecks all of
    // them.
    if (m_bSaveAndValidate) index = checked;
}

void CDataExchange::ComboIndex(UINT id, int& index) {
    if (m_bFailed) return;
    if (m_bSaveAndValidate) {
        // CB_ERR, which is -1, is stored when nothing is selected.
        index = CComboBox(Control(id)).GetCurSel();
    } else {
        CComboBox(Control(id)).SetCurSel(index);
    }
}

void CDataExchange::ComboText(UINT id, std::string& value) {
    if (m_bFailed) return;
    const CComboBox combo(Control(id));
    // The low two style bits hold the combo type: simple, drop-down or drop-down list.
    const bool listOnly = (combo.GetStyle() & 3) == CBS_DROPDOWNLIST;
    if (!m_bSaveAndValidate) {
        // SelectString matches the value as a prefix from the first entry. Only when no entry
        // matches is the value placed as edit text.
        if (combo.SelectString(value.c_str()) == CB_ERR) combo.SetWindowText(value);
    } else if (!listOnly) {
        value = combo.GetWindowText();
    } else {
        const int selected = combo.GetCurSel();
        // A drop-down list has no edit text of its own, so the selected entry is read, or an empty
        // string when there is none.
        value = selected == CB_ERR ? std::string() : combo.GetLBText(selected);
    }
}
