// Wrappers of a dialog's controls. A control wrapper only names its control:
// the dialog destroys the control, never the wrapper. (A dialog's own fonts
// are CFont holders of framework/gdi.h.)
#pragma once

#include <windows.h>

#include <string>

#include "win32/framework/wnd.h"

class CButton : public CWindow {
public:
    using CWindow::CWindow;
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int state) const { SendMessage(BM_SETCHECK, static_cast<WPARAM>(state)); }
};

class CEdit : public CWindow {
public:
    using CWindow::CWindow;
    void SetReadOnly(bool readOnly = true) const { SendMessage(EM_SETREADONLY, readOnly); }
    void SetSel(int start, int end) const { SendMessage(EM_SETSEL, start, end); }
};

class CStatic : public CWindow {
public:
    using CWindow::CWindow;
};

class CComboBox : public CWindow {
public:
    using CWindow::CWindow;
    int AddString(const char* text) const { return Result(CB_ADDSTRING, 0, text); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) const { return Result(CB_SETCURSEL, index, nullptr); }
    // Selects the first entry after `after` that begins with the text; CB_ERR when none does.
    int SelectString(const char* prefix, int after = -1) const {
        return Result(CB_SELECTSTRING, after, prefix);
    }
    std::string GetLBText(int index) const;
    void ResetContent() const { SendMessage(CB_RESETCONTENT); }

private:
    int Result(UINT message, int wParam, const char* text) const {
        return static_cast<int>(
            SendMessage(message, static_cast<WPARAM>(wParam), reinterpret_cast<LPARAM>(text)));
    }
};

class CListBox : public CWindow {
public:
    using CWindow::CWindow;
    int AddString(const char* text) const { return AddItem(reinterpret_cast<LPARAM>(text)); }
    // An entry of a list without strings: the value is the entry's item data.
    int AddItem(LPARAM data) const { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, data)); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int index) const {
        return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
    }
    LPARAM GetItemData(int index) const {
        return static_cast<LPARAM>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    std::string GetText(int index) const;
    void ResetContent() const { SendMessage(LB_RESETCONTENT); }
    int SetItemHeight(int height) const {
        return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, 0, height));
    }
};
