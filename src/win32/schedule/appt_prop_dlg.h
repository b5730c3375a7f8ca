// The appointment property sheet: the "Add" page (text, repetition, the date
// shown), the "Actions" page (program, window to close, WAV file, continuous
// sound) and the close-window picker. The sheet never changes a record: each
// shown page's apply step calls its owner's ApplyPages, which builds a fresh
// record from both pages.
#pragma once

#include <windows.h>

#include <string>

#include "core/schedule/appt.h"
#include "win32/framework/controls.h"
#include "win32/framework/gdi.h"
#include "win32/framework/property_sheet.h"

class CAddPage;
class CAdvPage;

// Captions of the sheet in its two modes.
inline constexpr char kAddApptCaption[] = "Add New Appointment";
inline constexpr char kEditApptCaption[] = "Edit Appointment";

// The dialog that opens the sheet and turns its pages into a record.
class CApptSheetOwner {
public:
    // Runs once for each shown page when the sheet is applied, the "Add" page
    // first. Replaces the record m_pAddPage->m_pAppt names (if any) by a fresh
    // one built from both pages, and points m_pAppt at it, so a second run
    // replaces the first one's record.
    virtual void ApplyPages() = 0;

    // The open sheet's pages while RunAddApptSheet or RunEditApptSheet runs;
    // null otherwise.
    CAddPage* m_pAddPage = nullptr;
    CAdvPage* m_pAdvPage = nullptr;

protected:
    ~CApptSheetOwner() = default;
};

// The repetition count typed on the "Add" page, read as strtol reads a decimal
// number: blanks, a sign, digits up to the first other character; 0 without
// digits. Counts beyond int are clamped.
int ReadEveryCount(const std::string& strEvery);

// Runs the sheet modally, owned by `parent`, for a new appointment at `when`.
void RunAddApptSheet(CApptSheetOwner& owner, HWND parent, const CTime& when);
// Runs the sheet modally, owned by `parent`, for `appt` as shown on the given
// day (month 1..12) at its hour and minute. The arguments box starts empty.
// `appt` is only read; once a page applied, the pages name the new record.
void RunEditApptSheet(CApptSheetOwner& owner, HWND parent, CAppt& appt, int nYear, int nMonth,
                      int nDay);

class CApptPropDlg : public CPropertySheet {
public:
    explicit CApptPropDlg(const char* pszCaption) : CPropertySheet(pszCaption) {}
};

class CAddPage : public CPropertyPage {
public:
    CAddPage(CApptSheetOwner* pOwner, CAppt* pAppt);

    // Sets m_time and the caption m_strWhen ("Sunday, March 7, 1999\n7:05 Pm");
    // returns the time part ("7:05 Pm").
    std::string SetWhen(const CTime& time);

    CAppt* m_pAppt;
    int m_bNew = 0;
    CTime m_time;
    CFont m_font;
    CButton m_checkEvery;
    CComboBox m_comboUnit;
    CComboBox m_comboEvery;
    CStatic m_staticWhen;
    std::string m_strText;
    std::string m_strEvery;
    BOOL m_bRepeat = FALSE;
    std::string m_strUnit;
    std::string m_strWhen;
    CApptSheetOwner* m_pOwner;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnApply() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void EnableCounts() const;
};

class CAdvPage : public CPropertyPage {
public:
    explicit CAdvPage(CApptSheetOwner* pOwner);

    int m_bNew = 0;
    CButton m_checkContinuous;
    CEdit m_editWavFile;
    CEdit m_editCloseWindow;
    CEdit m_editProgram;
    BOOL m_bContinuous = FALSE;
    std::string m_strProgram;
    std::string m_strCloseWindow;
    std::string m_strWavFile;
    std::string m_strArguments;
    CApptSheetOwner* m_pOwner;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnApply() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void BrowseProgram();
    void BrowseWavFile();
    void BrowseWindow();
    // A path or title chosen through a Browse button counts as typed.
    void SetChosen(const CEdit& edit, const std::string& text);
};

// Lists the titles of the top-level windows; OK gives the selected one.
class CCloseWindowDlg : public CDialog {
public:
    CCloseWindowDlg();

    CListBox m_list;
    std::string m_strTitle;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
};
