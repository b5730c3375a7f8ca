// The Scheduler: a month of its own with the days that hold appointments
// marked, the appointments of the selected day, and the buttons that add,
// open, delete and page through them. It edits a copy of the store; OK puts
// its changes into the store and saves them, Cancel throws them away.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/schedule/appt_store.h"
#include "win32/framework/controls.h"
#include "win32/framework/dialog.h"
#include "win32/framework/gdi.h"
#include "win32/schedule/appt_prop_dlg.h"
#include "win32/schedule/sched_views.h"

// The owner-drawn, sorted list of a day's appointments. Each entry's item data
// is a record of the dialog's working store; the list owns none of them.
class CApptListBox : public CListBox, public COwnerDrawControl {
public:
    static constexpr int kItemHeight = 17;

    CApptListBox();

    struct Entry {
        std::string text;
        CAppt* pAppt;
    };
    // The records in place of what the list held, in the list's order.
    void Fill(std::vector<Entry> entries) const;
    // Sorts the record into place through WM_COMPAREITEM; its index.
    int AddAppt(CAppt* pAppt) const { return AddItem(reinterpret_cast<LPARAM>(pAppt)); }
    CAppt* GetAppt(int index) const { return reinterpret_cast<CAppt*>(GetItemData(index)); }
    // The record of the selected entry, or null.
    CAppt* GetSelectedAppt() const;

    void DrawItem(const DRAWITEMSTRUCT& item) override;
    int CompareItem(const COMPAREITEMSTRUCT& item) override;

private:
    CFont m_font;
};

class CSchedulerDlg : public CDialog, public CApptSheetOwner {
public:
    // Opens on the month the calendar displays with `day` selected (the
    // month's last day when it is shorter); showAppt is the calendar's marking
    // mode, which the month view draws its marks in.
    CSchedulerDlg(int day, int showAppt);

    void ApplyPages() override;

    // The selected day at midnight.
    CTime SelectedDate() const;

    CFont m_captionFont;
    // The store as the dialog found it, and the copy it edits.
    CApptStore m_baseStore;
    CApptStore m_workingStore;
    CApptListBox m_list;
    CStatic m_staticCaption;
    CEdit m_editTime;
    std::string m_strCaption;
    CSchedMonth m_monthView;
    CSchedTitle m_titleRow;

protected:
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnMonthStep(bool forward);
    // The selected day's appointments, sorted by the list.
    void FillList();
    void RefreshViewMarks();
    void LayOutViews();
    std::string MonthCaption() const;
};
