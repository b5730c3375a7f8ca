// Dialogs on templates of the .rc files. A CDialog is attached to its HWND from
// WM_INITDIALOG on and opens centred unless OnInitDialog places it; its message map is the virtual
// OnMessage, one switch whose cases return a message's result and whose default branch calls the
// base. The dialog procedure alone decides how a result travels (DWLP_MSGRESULT or the return
// value) and never calls DefWindowProcA: the dialog manager does that.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "win32/framework/wnd.h"

// The colours of every dialog and of its static texts, check boxes, radio
// buttons and group boxes. Until they are set the system's colours apply.
void SetDialogColors(COLORREF background, COLORREF text);

// An owner-drawn control's object: the dialog hands it the control's
// WM_DRAWITEM, WM_MEASUREITEM and WM_COMPAREITEM.
class COwnerDrawControl {
public:
    virtual void DrawItem(const DRAWITEMSTRUCT& item) = 0;
    virtual void MeasureItem(MEASUREITEMSTRUCT& item) { (void)item; }
    // Below zero: the first item goes before the second; above zero: after it.
    virtual int CompareItem(const COMPAREITEMSTRUCT& item) {
        (void)item;
        return 0;
    }

protected:
    ~COwnerDrawControl() = default;
};

class CDataExchange;

class CDialog : public CWindow {
public:
    explicit CDialog(UINT templateId) : m_nTemplateId(templateId) {}
    virtual ~CDialog() = default;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Runs the dialog in a nested message loop: the value given to EndDialog
    // (IDOK, IDCANCEL, ...), or -1 when the dialog could not be created.
    INT_PTR DoModal(HWND owner = nullptr);
    void EndDialog(INT_PTR result) const { ::EndDialog(m_hWnd, result); }

    void CenterWindow() const;
    HWND GetItem(UINT id) const { return ::GetDlgItem(m_hWnd, static_cast<int>(id)); }
    // Fields into controls (false) or controls into fields (true). False when
    // a control holds a value its field refuses; the user has been told.
    bool UpdateData(bool saveAndValidate);
    // Routes the owner-draw messages of control `id` to `control`. WM_MEASUREITEM
    // of a fixed-height list comes before the dialog is attached: such a list
    // gets its item height in OnInitDialog (CListBox::SetItemHeight).
    void SetOwnerDraw(UINT id, COwnerDrawControl& control);

    UINT m_nTemplateId;
    // Caption of the messages that refuse a typed value; the dialog's own when null.
    const char* m_pszMessageCaption = nullptr;

protected:
    virtual std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Fields into controls. TRUE lets the dialog manager set the focus.
    virtual BOOL OnInitDialog();
    // Controls into fields, then the dialog ends with IDOK.
    virtual void OnOK();
    // The Cancel button, Escape and the close box: ends with IDCANCEL.
    virtual void OnCancel();
    // Any other WM_COMMAND; true when handled.
    virtual bool OnCommand(UINT id, UINT code, HWND control);
    // The fields and their controls, as calls on dx; used both ways.
    virtual void DoDataExchange(CDataExchange& dx) { (void)dx; }

    // The dialog rules for an attached object; null before it is attached.
    static INT_PTR Dispatch(CDialog* dialog, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    COwnerDrawControl* OwnerDrawOf(UINT id) const;

    std::vector<std::pair<UINT, COwnerDrawControl*>> m_ownerDraw;
};

// Moves values between a dialog's fields and its controls, in the direction the
// dialog asked for. After the first refused value it does nothing more.
class CDataExchange {
public:
    CDataExchange(const CDialog& dialog, bool saveAndValidate)
        : m_dialog(dialog), m_bSaveAndValidate(saveAndValidate) {}

    bool Failed() const { return m_bFailed; }

    // Window text of an edit, a static or a button.
    void Text(UINT id, std::string& value);
    // A whole number typed into an edit, within [min, max].
    void Number(UINT id, int& value, int min, int max);
    void Number(UINT id, UINT& value, UINT min, UINT max);
    // Check box state: 0 clear, 1 checked, 2 indeterminate.
    void Check(UINT id, int& value);
    // The checked button of the radio group that starts at firstId, from 0; -1 none.
    void Radio(UINT firstId, int& index);
    // The selected entry of a combo box; -1 none.
    void ComboIndex(UINT id, int& index);
    // In: the first entry that begins with the text, else the text in the combo's
    // edit field. Out: the edit field, or the selected entry of a drop-down list.
    void ComboText(UINT id, std::string& value);

private:
    HWND Control(UINT id) const;
    template <typename T>
    void NumberField(UINT id, T& value, T min, T max);
    bool NumberInRange(UINT id, long long& value, long long min, long long max);
    void Fail(HWND control, const std::string& message);

    const CDialog& m_dialog;
    bool m_bSaveAndValidate;
    bool m_bFailed = false;
};
