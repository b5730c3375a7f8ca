// Property sheets of comctl32 (PropertySheetA) with pages on their own dialog
// templates. A page exists as a window only once the user has shown it; a page
// never shown takes no part in Apply, OK or Cancel.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "win32/framework/dialog.h"

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT templateId) : CDialog(templateId) {}

    // Marks the page as changed (enables the sheet's Apply button) or unchanged.
    void SetModified(bool changed = true) const;
    // After something was applied for good: the sheet offers only to close.
    void CancelToClose() const;

protected:
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The page becomes the active page: fields into controls.
    virtual void OnSetActive();
    // The page stops being the active one, also right before OK or Apply:
    // controls into fields. False keeps the page active and stops the apply.
    virtual bool OnKillActive();
    // OK or Apply, for each page that has been shown. False keeps the sheet
    // open on this page.
    virtual bool OnApply() { return true; }

private:
    friend class CPropertySheet;
    static INT_PTR CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

class CPropertySheet {
public:
    explicit CPropertySheet(std::string caption) : m_strCaption(std::move(caption)) {}
    virtual ~CPropertySheet() = default;
    CPropertySheet(const CPropertySheet&) = delete;
    CPropertySheet& operator=(const CPropertySheet&) = delete;

    // The pages in tab order; the sheet opens on the first.
    void AddPage(CPropertyPage& page) { m_pages.push_back(&page); }
    // Runs the sheet modally. Positive when OK or Apply took effect, 0 when it
    // closed without, -1 when it could not be shown.
    INT_PTR DoModal(HWND owner = nullptr);

private:
    std::string m_strCaption;
    std::vector<CPropertyPage*> m_pages;
};
