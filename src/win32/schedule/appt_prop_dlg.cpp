/*
 * Runs the appointment property sheet for adding and for editing, and handles what its two pages
 * do. RunAddApptSheet and RunEditApptSheet each build a CSheetRun. It adds both pages to the sheet
 * and exposes them through the owner's m_pAddPage and m_pAdvPage for as long as the run lasts. The
 * edit mode copies the record's fields into the pages first. Each page marks the sheet changed
 * when the user edits, and on apply it hands control to the owner's ApplyPages, which reads both
 * pages. The Actions page's Browse buttons fill its boxes from a file dialog or from
 * CCloseWindowDlg, which lists top-level window titles through EnumWindows.
 */
#include "win32/schedule/appt_prop_dlg.h"

#include "win32/schedule/date_line_font.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <commctrl.h>

#include "core/base/names.h"
#include "core/schedule/alarm_engine.h"
#include "core/schedule/schedule_io.h"
#include "win32/framework/file_dialog.h"
#include "win32/framework/windows_version.h"
#include "win32/resources/resource.h"
#include "win32/schedule/wav_file_choice.h"

namespace {

// The sheet of one run and its pages, known to the owner while it runs. The
// pages, declared last, are destroyed before the sheet.
class CSheetRun {
public:
    // Both pages get the owner so that their OnApply can reach ApplyPages. pAppt is null for a new
    // appointment and goes only to the Add page.
    CSheetRun(CApptSheetOwner& owner, const char* pszCaption, CAppt* pAppt)
        : m_owner(owner), m_sheet(pszCaption), m_addPage(&owner, pAppt), m_advPage(&owner) {
        m_sheet.AddPage(m_addPage);
        m_sheet.AddPage(m_advPage);
        m_owner.m_pAddPage = &m_addPage;
        m_owner.m_pAdvPage = &m_advPage;
    }
    // Clears the owner's pointers whichever way the run ends, so they never outlive the pages they
    // name.
    ~CSheetRun() {
        m_owner.m_pAddPage = nullptr;
        m_owner.m_pAdvPage = nullptr;
    }
    // A copy would run its own destructor and null the owner's pointers while this run's pages
    // still existed.
    CSheetRun(const CSheetRun&) = delete;
    CSheetRun& operator=(const CSheetRun&) = delete;

    // Everything the user meant has been applied when it returns.
    void Run(HWND parent) { m_sheet.DoModal(parent); }

    CApptSheetOwner& m_owner;
    CApptPropDlg m_sheet;
    CAddPage m_addPage;
    CAdvPage m_advPage;
};

// The picker leaves out untitled windows, itself, the dialogs it is opened
// from and the windows that carry only the program's name.
bool IsListedTitle(const char* pszTitle) {
    static const char* const excluded[] = {"Close Window", "Scheduler", kAddApptCaption,
                                           g_strAppName};
    if (*pszTitle == '\0') return false;
    // The comparison is exact and case-sensitive, so a title that only contains one of these names
    // is still listed.
    return std::none_of(std::begin(excluded), std::end(excluded),
                        [&](const char* other) { return std::strcmp(pszTitle, other) == 0; });
}

// EnumWindows calls this once for each top-level window and passes the list box's handle through
// lParam. Returning TRUE keeps the enumeration going to the last window.
BOOL CALLBACK ListWindowTitle(HWND window, LPARAM list) {
    char title[64] = "";  // longer titles are listed cut to 63 characters
    ::GetWindowTextA(window, title, sizeof title);
    if (IsListedTitle(title)) CListBox(reinterpret_cast<HWND>(list)).AddString(title);
    return TRUE;
}

// The sheet learns of a page's window only after the page has initialised, so
// a change marked while it initialises goes by post.
void PostModified(const CPropertyPage& page) {
    ::PostMessageA(page.GetParentHwnd(), PSM_CHANGED, reinterpret_cast<WPARAM>(page.m_hWnd), 0);
}

}  // namespace

// strtoll saturates on overflow and the clamp narrows to int. So "99999999999" gives INT_MAX, "-7"
// gives -7, " 12x" gives 12 and "abc" gives 0.
int ReadEveryCount(const std::string& strEvery) {
    const long long count = std::strtoll(strEvery.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(count, INT_MIN, INT_MAX));
}

// No record is passed, so the Add page's m_pAppt starts null and ApplyPages has nothing to replace
// on its first run.
void RunAddApptSheet(CApptSheetOwner& owner, HWND parent, const CTime& when) {
    CSheetRun run(owner, kAddApptCaption, nullptr);
    run.m_addPage.SetWhen(when);
    // With m_bNew set, neither page posts a change at start-up, so Apply stays disabled until the
    // user edits something.
    run.m_addPage.m_bNew = 1;
    run.m_advPage.m_bNew = 1;
    run.Run(parent);
}

void RunEditApptSheet(CApptSheetOwner& owner, HWND parent, CAppt& appt, int nYear, int nMonth,
                      int nDay) {
    CSheetRun run(owner, kEditApptCaption, &appt);
    CAddPage& addPage = run.m_addPage;
    // Uses the day the appointment is shown on rather than its stored date, with the stored hour
    // and minute and zero seconds. A repeating appointment therefore opens at that day's
    // occurrence.
    addPage.SetWhen(CTime(nYear, nMonth, nDay, appt.m_time.GetHour(), appt.m_time.GetMinute(), 0));
    addPage.m_strText = appt.m_strText;
    addPage.m_bRepeat = appt.m_bRepeat != 0;
    addPage.m_strUnit = appt.UnitText();
    // Stored as decimal text. OnInitDialog selects it in the list, or adds it when it is not one
    // of 1, 2, 5 or 6.
    addPage.m_strEvery = std::to_string(appt.m_nEvery);
    CAdvPage& advPage = run.m_advPage;
    advPage.m_strProgram = appt.m_strProgram;
    advPage.m_strCloseWindow = appt.m_strCloseWindow;
    advPage.m_strWavFile = appt.m_strWavFile;
    advPage.m_bContinuous = appt.m_bContinuous != 0;
    // The arguments are not offered again: an applied edit keeps only what is typed here.
    run.Run(parent);
}

CAddPage::CAddPage(CApptSheetOwner* pOwner, CAppt* pAppt)
    : CPropertyPage(IDD_APPT_ADD), m_pAppt(pAppt), m_pOwner(pOwner) {}

// ReminderDateLine gives the date and the time on two lines, and the time is what follows the
// first newline. Without a newline, find returns npos, npos + 1 wraps to 0, and the whole line is
// returned.
std::string CAddPage::SetWhen(const CTime& time) {
    m_time = time;
    m_strWhen = ReminderDateLine(time);
    return m_strWhen.substr(m_strWhen.find('\n') + 1);
}

// Both combo boxes are exchanged as text, so a count typed into the edit part reaches m_strEvery
// unchecked. OnApply is where it is validated.
void CAddPage::DoDataExchange(CDataExchange& dx) {
    dx.Text(IDC_ADD_TEXT, m_strText);
    dx.Check(IDC_ADD_REPEAT, m_bRepeat);
    dx.ComboText(IDC_ADD_EVERY, m_strEvery);
    dx.ComboText(IDC_ADD_UNIT, m_strUnit);
    dx.Text(IDC_ADD_WHEN, m_strWhen);
}

BOOL CAddPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_checkEvery.Attach(GetItem(IDC_ADD_REPEAT));
    m_comboUnit.Attach(GetItem(IDC_ADD_UNIT));
    m_comboEvery.Attach(GetItem(IDC_ADD_EVERY));
    m_staticWhen.Attach(GetItem(IDC_ADD_WHEN));

    // FitDateLineBox measures with the font the box reports, so the font is set before the box is
    // fitted. m_font keeps the font alive as long as the page.
    m_font.Reset(CreateDateLineFont());
    m_staticWhen.SetFont(m_font, true);
    FitDateLineBox(m_staticWhen.m_hWnd);

    for (const char* count : {"1", "2", "5", "6"}) m_comboEvery.AddString(count);
    for (const char* unit : {"Year(s)", "Month(s)", "Week(s)", "Day(s)"}) {
        m_comboUnit.AddString(unit);
    }
    if (m_bRepeat) {
        // A stored count that is not in the list, such as 10, is appended and selected, so the box
        // shows the record's value.
        if (m_comboEvery.SelectString(m_strEvery.c_str()) == CB_ERR) {
            m_comboEvery.SetCurSel(m_comboEvery.AddString(m_strEvery.c_str()));
        }
        // A unit text that matches no list entry leaves the unit box without a selection.
        m_comboUnit.SelectString(m_strUnit.c_str());
        // An edited repetition can be applied as it stands.
        if (!m_bNew) PostModified(*this);
    } else {
        // Checking "Every" offers every 1 week, whatever the record held.
        // Assigned as strings: GCC 12 warns falsely about a literal here.
        m_strEvery = std::string("1");
        m_strUnit = std::string("Week(s)");
    }
    EnableCounts();
    return TRUE;
}

// Reads the check box itself rather than m_bRepeat, which reflects only the last data exchange.
// OnCommand calls this on every click of the box.
void CAddPage::EnableCounts() const {
    const bool repeat = m_checkEvery.GetCheck() == BST_CHECKED;
    m_comboEvery.EnableWindow(repeat);
    m_comboUnit.EnableWindow(repeat);
}

// Typing a count, dropping down either list, or clicking the check box counts as a change. Every
// other notification goes to the base page.
bool CAddPage::OnCommand(UINT id, UINT code, HWND control) {
    const bool changed =
        (id == IDC_ADD_REPEAT && code == BN_CLICKED) ||
        (id == IDC_ADD_EVERY && (code == CBN_EDITCHANGE || code == CBN_DROPDOWN)) ||
        (id == IDC_ADD_UNIT && code == CBN_DROPDOWN);
    if (!changed) return CPropertyPage::OnCommand(id, code, control);
    SetModified();
    if (id == IDC_ADD_REPEAT) EnableCounts();
    return true;
}

bool CAddPage::OnApply() {
    // Repeating needs a count of at least 1, so "0", "-3" or "abc" shows the message and returns
    // false, which refuses the apply. The count is not checked while Every is unchecked.
    if (m_bRepeat && ReadEveryCount(m_strEvery) < 1) {
        ::MessageBoxA(m_hWnd, "Please Enter A Number Greater than 0 When 'Every' is Checked",
                      kApptMessageCaption, MB_OK);
        return false;
    }
    // After an apply the changes cannot be cancelled, so the sheet's Cancel button becomes Close.
    CancelToClose();
    m_pOwner->ApplyPages();
    return true;
}

CAdvPage::CAdvPage(CApptSheetOwner* pOwner) : CPropertyPage(IDD_APPT_ACTIONS), m_pOwner(pOwner) {}

void CAdvPage::DoDataExchange(CDataExchange& dx) {
    dx.Check(IDC_ADV_CONTINUOUS, m_bContinuous);
    dx.Text(IDC_ADV_PROGRAM, m_strProgram);
    dx.Text(IDC_ADV_ARGUMENTS, m_strArguments);
    dx.Text(IDC_ADV_CLOSE_WINDOW, m_strCloseWindow);
    dx.Text(IDC_ADV_WAV_FILE, m_strWavFile);
}

BOOL CAdvPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_checkContinuous.Attach(GetItem(IDC_ADV_CONTINUOUS));
    m_editWavFile.Attach(GetItem(IDC_ADV_WAV_FILE));
    m_editCloseWindow.Attach(GetItem(IDC_ADV_CLOSE_WINDOW));
    m_editProgram.Attach(GetItem(IDC_ADV_PROGRAM));
    // When editing, the page opens with Apply enabled so the record can be saved unchanged. A new
    // appointment waits for input.
    if (!m_bNew) PostModified(*this);
    // The continuous tone drives the speaker ports, which only the Windows 95
    // family lets a program reach; elsewhere the box shows its state, disabled.
    m_checkContinuous.EnableWindow(IsWindows95Family());
    return TRUE;
}

bool CAdvPage::OnCommand(UINT id, UINT code, HWND control) {
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_ADV_BROWSE_PROGRAM:
            BrowseProgram();
            return true;
        case IDC_ADV_BROWSE_WINDOW:
            BrowseWindow();
            return true;
        case IDC_ADV_BROWSE_WAV:
            BrowseWavFile();
            return true;
        default:
            break;
        }
    }
    // Only the user's typing counts, not the page filling its own boxes.
    const bool actionEdit =
        id == IDC_ADV_PROGRAM || id == IDC_ADV_CLOSE_WINDOW || id == IDC_ADV_WAV_FILE;
    if (actionEdit && code == EN_CHANGE && CEdit(control).SendMessage(EM_GETMODIFY)) {
        SetModified();
        return true;
    }
    return CPropertyPage::OnCommand(id, code, control);
}

// The Actions page validates nothing, so it succeeds once ApplyPages returns.
bool CAdvPage::OnApply() {
    CancelToClose();
    m_pOwner->ApplyPages();
    return true;
}

// Text set by the program leaves the edit's modify flag clear, so OnCommand ignores the resulting
// EN_CHANGE. That is why SetModified is called directly.
void CAdvPage::SetChosen(const CEdit& edit, const std::string& text) {
    edit.SetWindowText(text);
    SetModified();
}

void CAdvPage::BrowseProgram() {
    // The filter holds pairs of name and pattern separated by NULs, and the literal's own
    // terminator supplies the final double NUL.
    const std::optional<std::string> path = AskForOpenFile(
        GetParentHwnd(), "Select A Prorgam", "Programs\0*.exe;*.bat;*.pif\0All Files\0*.*\0",
        FirstExistingFolder({"C:\\Program Files", "C:\\"}));
    // A cancelled dialog gives no path and leaves the box as it was.
    if (path) SetChosen(m_editProgram, *path);
}

void CAdvPage::BrowseWavFile() {
    const std::optional<std::string> path = AskForWavFile(GetParentHwnd());
    if (path) SetChosen(m_editWavFile, *path);
}

void CAdvPage::BrowseWindow() {
    CCloseWindowDlg picker;
    // OK with nothing selected gives an empty title, which still replaces the box's text.
    if (picker.DoModal(GetParentHwnd()) == IDOK) SetChosen(m_editCloseWindow, picker.m_strTitle);
}

CCloseWindowDlg::CCloseWindowDlg() : CDialog(IDD_CLOSE_WINDOW) {}

BOOL CCloseWindowDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.Attach(GetItem(IDC_CLOSE_LIST));
    ::EnumWindows(&ListWindowTitle, reinterpret_cast<LPARAM>(m_list.m_hWnd));
    return TRUE;
}

void CCloseWindowDlg::OnOK() {
    const int selected = m_list.GetCurSel();
    // LB_ERR means no item is selected.
    m_strTitle = selected == LB_ERR ? std::string() : m_list.GetText(selected);
    EndDialog(IDOK);
}

bool CCloseWindowDlg::OnCommand(UINT id, UINT code, HWND control) {
    // A double-click takes the item under the pointer, just as OK does.
    if (id == IDC_CLOSE_LIST && code == LBN_DBLCLK) {
        OnOK();
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}
