#include "win32/schedule/scheduler_dlg.h"

#include "win32/schedule/date_line_font.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/names.h"
#include "core/base/text.h"
#include "core/schedule/appt_list_text.h"
#include "core/schedule/schedule_io.h"
#include "core/schedule/time_entry.h"
#include "win32/resources/resource.h"

namespace {

constexpr COLORREF kEntryFill = 0x80FFFF;  // light yellow
constexpr COLORREF kEntryFrame = RGB(192, 192, 192);
constexpr COLORREF kSelectedFrame = RGB(0, 0, 0);

void Frame(HDC dc, const RECT& rect, COLORREF colour) {
    const CBrush brush(::CreateSolidBrush(colour));
    ::FrameRect(dc, &rect, brush);
}

}  // namespace

CApptListBox::CApptListBox()
    : m_font(::CreateFontA(15, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                           OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           VARIABLE_PITCH | FF_SWISS, "Times New Roman")) {}

CAppt* CApptListBox::GetSelectedAppt() const {
    const int selected = GetCurSel();
    return selected == LB_ERR ? nullptr : GetAppt(selected);
}

void CApptListBox::Fill(std::vector<Entry> entries) const {
    // Sorted here by the list's own order, each text made once: a busy day
    // would cost the list a message and two texts per comparison.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.text != b.text && CompareApptListTexts(a.text, b.text) < 0;
    });
    SendMessage(WM_SETREDRAW, FALSE);
    ResetContent();
    SendMessage(LB_INITSTORAGE, entries.size(), 0);
    for (const Entry& entry : entries) {
        SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(-1),
                    reinterpret_cast<LPARAM>(entry.pAppt));
    }
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate(TRUE);
}

void CApptListBox::DrawItem(const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1)) return;  // an empty list's focus
    const HDC dc = item.hDC;
    const RECT& rect = item.rcItem;
    if (item.itemAction & ODA_DRAWENTIRE) {
        const CBrush fill(::CreateSolidBrush(kEntryFill));
        ::FillRect(dc, &rect, fill);
        const std::string text = ApptListText(*reinterpret_cast<const CAppt*>(item.itemData));
        CSelectObject font(dc, m_font);
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::SetBkColor(dc, kEntryFill);
        ::TextOutA(dc, rect.left, rect.top + 1, text.c_str(), static_cast<int>(text.size()));
        Frame(dc, rect, kEntryFrame);
    }
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    if (selected && (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        Frame(dc, rect, kSelectedFrame);
    } else if (!selected && (item.itemAction & ODA_SELECT)) {
        Frame(dc, rect, kEntryFrame);
    }
}

int CApptListBox::CompareItem(const COMPAREITEMSTRUCT& item) {
    return CompareApptListTexts(ApptListText(*reinterpret_cast<const CAppt*>(item.itemData1)),
                                ApptListText(*reinterpret_cast<const CAppt*>(item.itemData2)));
}

CSchedulerDlg::CSchedulerDlg(int day, int showAppt)
    : CDialog(IDD_SCHEDULER), m_monthView(m_workingStore, showAppt) {
    // Shared, not copied: the dialog replaces records and never changes one,
    // so the program's store stays as it was until OK.
    m_baseStore.ShareFrom(g_apptStore);
    m_workingStore.ShareFrom(g_apptStore);
    m_monthView.SelectDay(day);
    SetOwnerDraw(IDC_SCHED_LIST, m_list);
}

CTime CSchedulerDlg::SelectedDate() const {
    return CTime(m_monthView.m_nViewYear, m_monthView.m_nViewMonth, m_monthView.m_nSelDay, 0, 0, 0);
}

std::string CSchedulerDlg::MonthCaption() const {
    return std::string(GetMonthName(m_monthView.m_nViewMonth - 1)) + ", " +
           std::to_string(m_monthView.m_nViewYear);
}

void CSchedulerDlg::DoDataExchange(CDataExchange& dx) {
    dx.Text(IDC_SCHED_CAPTION, m_strCaption);
}

BOOL CSchedulerDlg::OnInitDialog() {
    m_strCaption = MonthCaption();
    // Either view may fail; the dialog is of use without it.
    m_monthView.CreateChild("Month", IDC_MONTH, m_hWnd);
    m_titleRow.CreateChild("Title", IDC_TITLE, m_hWnd);

    m_list.Attach(GetItem(IDC_SCHED_LIST));
    m_staticCaption.Attach(GetItem(IDC_SCHED_CAPTION));
    m_editTime.Attach(GetItem(IDC_SCHED_TIME));
    // A fixed-height owner-drawn list asked for its height before the dialog
    // was attached.
    m_list.SetItemHeight(CApptListBox::kItemHeight);

    UpdateData(false);
    FillList();
    m_captionFont.Reset(CreateDateLineFont());
    m_staticCaption.SetFont(m_captionFont);
    LayOutViews();
    LOGFONTA& lf = m_monthView.m_pFont->m_lf;
    lf.lfHeight = 16;
    lf.lfWeight = FW_NORMAL;
    CopyText(lf.lfFaceName, "Times New Roman", LF_FACESIZE - 1);
    RefreshViewMarks();
    return CDialog::OnInitDialog();
}

void CSchedulerDlg::LayOutViews() {
    // Both views stand above the caption, level with the list.
    const RECT caption = m_staticCaption.GetWindowRectIn(m_hWnd);
    const RECT list = m_list.GetWindowRectIn(m_hWnd);
    const int width = caption.right - caption.left;
    m_titleRow.MoveWindow(caption.left, list.top, width, 16);
    m_monthView.MoveWindow(caption.left, list.top + 19, width, caption.top - list.top - 20);
}

std::optional<LRESULT> CSchedulerDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DAYSELECTED:
        FillList();  // the view knows the day; wParam may be beyond a shorter month
        return 0;
    default:
        return CDialog::OnMessage(message, wParam, lParam);
    }
}

bool CSchedulerDlg::OnCommand(UINT id, UINT code, HWND control) {
    switch (id) {
    case IDC_SCHED_ADD:
        if (code == BN_CLICKED) OnAdd();
        return true;
    case IDC_SCHED_OPEN:
        if (code == BN_CLICKED) OnEdit();
        return true;
    case IDC_SCHED_LIST:
        if (code == LBN_DBLCLK) OnEdit();
        return true;
    case IDC_SCHED_DELETE:
        if (code == BN_CLICKED) OnDelete();
        return true;
    case IDC_SCHED_PREVIOUS:
    case IDC_SCHED_NEXT:
        if (code == BN_CLICKED) OnMonthStep(id == IDC_SCHED_NEXT);
        return true;
    default:
        return CDialog::OnCommand(id, code, control);
    }
}

void CSchedulerDlg::FillList() {
    std::vector<CApptListBox::Entry> entries;
    m_workingStore.BeginDay(SelectedDate());
    while (CAppt* pAppt = m_workingStore.NextOnDay()) {
        entries.push_back({ApptListText(*pAppt), pAppt});
    }
    m_list.Fill(std::move(entries));
}

void CSchedulerDlg::RefreshViewMarks() {
    m_monthView.RefreshMarks();
    if (m_monthView.IsWindow()) {
        ::RedrawWindow(m_monthView.m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
}

void CSchedulerDlg::OnAdd() {
    const CTime date = SelectedDate();
    const std::optional<CTime> when =
        ParseTime(m_editTime.GetWindowText(), date.GetDay(), date.GetMonth(), date.GetYear());
    if (!when) {
        ::MessageBoxA(m_hWnd, "Error In Time Format.\nUse, For Example: 7:34PM or 19:34",
                      kApptMessageCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    RunAddApptSheet(*this, m_hWnd, *when);
}

void CSchedulerDlg::OnEdit() {
    CAppt* pAppt = m_list.GetSelectedAppt();
    if (pAppt == nullptr) return;
    const CTime date = SelectedDate();
    RunEditApptSheet(*this, m_hWnd, *pAppt, date.GetYear(), date.GetMonth(), date.GetDay());
}

void CSchedulerDlg::ApplyPages() {
    if (m_pAddPage == nullptr || m_pAdvPage == nullptr) return;
    CAddPage& add = *m_pAddPage;
    CAdvPage& adv = *m_pAdvPage;
    if (add.m_pAppt != nullptr) {
        // With identical records the store may drop another one than the
        // selected entry's: the list is filled again below, so that no entry
        // names a record that is gone.
        m_workingStore.RemoveEqual(*add.m_pAppt);
    }
    auto pAppt = std::make_unique<CAppt>();
    pAppt->m_strText = add.m_strText;
    pAppt->m_bRepeat = add.m_bRepeat;
    pAppt->m_nEvery = ReadEveryCount(add.m_strEvery);
    pAppt->SetUnitFromText(add.m_strUnit);
    const CTime& when = add.m_time;
    pAppt->m_time =
        CTime(when.GetYear(), when.GetMonth(), when.GetDay(), when.GetHour(), when.GetMinute(), 0);
    pAppt->m_bContinuous = adv.m_bContinuous;
    pAppt->m_strCloseWindow = adv.m_strCloseWindow;
    pAppt->m_strProgram = adv.m_strProgram;
    pAppt->m_strWavFile = adv.m_strWavFile;
    pAppt->m_strArguments = adv.m_strArguments;
    add.m_pAppt = pAppt.get();
    // The list as the store is now, then the new record sorted into it.
    FillList();
    m_list.SetCurSel(m_list.AddAppt(pAppt.get()));
    m_workingStore.Add(std::move(pAppt));
    RefreshViewMarks();
    m_list.UpdateWindow();
}

void CSchedulerDlg::OnDelete() {
    CAppt* pAppt = m_list.GetSelectedAppt();
    if (pAppt == nullptr) return;
    m_workingStore.RemoveEqual(*pAppt);
    // Refilled rather than one entry deleted: with identical records the one
    // removed need not be the one selected. A repeating record (whatever its
    // flag says) may have marked any day of the month.
    FillList();
    RefreshViewMarks();
}

void CSchedulerDlg::OnMonthStep(bool forward) {
    if (forward) {
        m_monthView.NextMonth();
    } else {
        m_monthView.PrevMonth();
    }
    m_strCaption = MonthCaption();
    FillList();
    UpdateData(false);
}

void CSchedulerDlg::OnOK() {
    // Enter in the time box means the time is typed: add, as "&Add ..." does.
    if (::GetFocus() == m_editTime.m_hWnd) {
        OnAdd();
        return;
    }
    // Only what was changed here goes in: a file that another program wrote
    // meanwhile keeps its records. A failed save has told the user and kept
    // the old files; the store in memory holds the changes all the same.
    g_apptStore.SaveEdits(m_baseStore, m_workingStore);
    EndDialog(IDOK);
}
