/*
 * Runs the Options dialog. The constructor copies the owner's switches, bar and marking modes and
 * alarm file into fields, which DoDataExchange binds to the dialog's check boxes and radio groups.
 * The font and colour buttons open choosers and keep each accepted choice in a field with a
 * changed flag. OnOK applies and saves only the flagged choices, then has the owner redraw once.
 * m_bBusy blocks both OK and Cancel while a chooser runs.
 */
#include "win32/dialogs/options_dlg.h"

#include <optional>

#include "win32/display/calendar_wnd.h"
#include "win32/framework/choosers.h"
#include "win32/framework/settings.h"
#include "win32/resources/resource.h"
#include "win32/schedule/wav_file_choice.h"

namespace {

// What a font button offers: the element's current look and where the
// dialog keeps the choice.
struct CFontElement {
    // The first two members are read to open the chooser; the last three are written when the user
    // accepts.
    COLORREF m_crCurrent;
    const LOGFONTA& m_lfCurrent;
    COLORREF& m_crChosen;
    LOGFONTA& m_lfChosen;
    int& m_bChanged;
};

}  // namespace

COptionsDlg::COptionsDlg(COptionsOwner& owner) : CDialog(IDD_OPTIONS), m_owner(owner) {
    const CCalendar& calendar = owner.GetCalendar();
    m_bNoBorder = !owner.IsBorderTitleShown();
    m_bOnTop = owner.IsOnTop();
    m_bTray = owner.IsInTray();
    m_bStartup = owner.QueryStartupShortcut();
    // The calendar's bar mode counts from BAR_CLOCK, so subtracting it gives the radio index, with
    // the clock button as 0.
    m_nBottomBar = calendar.m_nBottomBar - BAR_CLOCK;
    m_nShowAppt = calendar.ShowAppt();
    // OK must not drop the alarm sound the user has not touched here.
    m_strWavFile = calendar.m_strWavFile;
}

void COptionsDlg::DoDataExchange(CDataExchange& dx) {
    dx.Check(IDC_OPT_NO_BORDER, m_bNoBorder);
    dx.Check(IDC_OPT_ON_TOP, m_bOnTop);
    dx.Check(IDC_OPT_STARTUP, m_bStartup);
    dx.Check(IDC_OPT_TRAY, m_bTray);
    dx.Radio(IDC_OPT_CLOCK, m_nBottomBar);
    dx.Radio(IDC_OPT_SCHEDULER_ONLY, m_nShowAppt);
}

BOOL COptionsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The flags are cleared each time the dialog opens, so choices from an earlier showing of the
    // same object are not applied again.
    m_bChangedBottomBar = 0;
    m_bChangedTitleDays = 0;
    m_bChangedDays = 0;
    m_bChangedCurrentDay = 0;
    m_bChangedTitleSunday = 0;
    m_bChangedBackground = 0;
    return TRUE;
}

bool COptionsDlg::OnCommand(UINT id, UINT code, HWND control) {
    // Only button clicks are handled here; any other notification, and any button not listed, goes
    // to the base class.
    if (code != BN_CLICKED) return CDialog::OnCommand(id, code, control);
    switch (id) {
    case IDC_OPT_DAYS:
    case IDC_OPT_CURRENT_DAY:
    case IDC_OPT_TITLE_DAYS:
    case IDC_OPT_TITLE_SUNDAY:
    case IDC_OPT_BOTTOM_BAR:
        OnFontButton(id);
        return true;
    case IDC_OPT_BACKGROUND:
        OnBackgroundButton();
        return true;
    case IDC_OPT_WAV_FILE:
        OnWavFileButton();
        return true;
    default:
        return CDialog::OnCommand(id, code, control);
    }
}

void COptionsDlg::OnFontButton(UINT id) {
    if (m_bBusy) return;
    const CCalendar& calendar = m_owner.GetCalendar();
    const CMonth& grid = *calendar.m_pMonth;
    const CTitle& title = *calendar.m_pTitle;
    const CClock& bar = *calendar.m_pBar;
    // Picks the element for the button; OnCommand reaches the default case only with
    // IDC_OPT_BOTTOM_BAR, which gets the bottom bar.
    auto element = [&]() -> CFontElement {
        switch (id) {
        case IDC_OPT_DAYS:
            return {grid.m_crDays, grid.m_pFont->m_lf, m_crDays, m_lfDays, m_bChangedDays};
        case IDC_OPT_CURRENT_DAY:
            return {grid.m_crCurrentDay, grid.m_currentDayFont.m_lf, m_crCurrentDay, m_lfCurrentDay,
                    m_bChangedCurrentDay};
        case IDC_OPT_TITLE_DAYS:
            return {title.m_crWeekday, title.m_pFont->m_lf, m_crTitleDays, m_lfTitleDays,
                    m_bChangedTitleDays};
        case IDC_OPT_TITLE_SUNDAY:
            return {title.m_crSunday, title.m_sundayFont.m_lf, m_crTitleSunday, m_lfTitleSunday,
                    m_bChangedTitleSunday};
        default:
            return {bar.m_crText, bar.m_pFont->m_lf, m_crBottomBar, m_lfBottomBar,
                    m_bChangedBottomBar};
        }
    }();
    // The chooser starts from the element's font and colour as the calendar has them now.
    element.m_lfChosen = element.m_lfCurrent;
    m_bBusy = 1;
    // Owned by this dialog, which stays disabled while the chooser runs.
    const std::optional<CChosenFont> chosen =
        AskForFont(m_hWnd, element.m_lfChosen, element.m_crCurrent);
    // Only an accepted choice sets the colour, the font and the changed flag.
    if (chosen) {
        element.m_crChosen = chosen->m_crColor;
        element.m_lfChosen = chosen->m_lf;
        element.m_bChanged = 1;
    }
    m_bBusy = 0;
}

void COptionsDlg::OnBackgroundButton() {
    if (m_bBusy) return;
    m_bBusy = 1;
    // The colour chooser starts from the calendar's current background.
    if (const std::optional<COLORREF> chosen =
            AskForColor(m_hWnd, m_owner.GetCalendar().m_crBackground)) {
        m_crBackground = *chosen;
        m_bChangedBackground = 1;
    }
    m_bBusy = 0;
}

// Cancelling empties the choice: that is how the user removes the alarm sound.
void COptionsDlg::OnWavFileButton() {
    m_strWavFile = AskForWavFile(m_hWnd).value_or(std::string());
}

void COptionsDlg::OnOK() {
    // While a chooser runs, OK only beeps and the dialog stays open.
    if (m_bBusy) {
        ::MessageBeep(MB_OK);
        return;
    }
    CCalendar& calendar = m_owner.GetCalendar();
    // Each flagged element is applied to the calendar and its colour saved under its own key.
    // Unchanged elements are left alone, and one RedrawAll at the end shows all the changes.
    if (m_bChangedBackground) {
        m_owner.SetBackgroundColor(m_crBackground);
    }
    if (m_bChangedBottomBar) {
        calendar.SetClockFont(m_lfBottomBar);
        SaveColor(m_crBottomBar, "BottomBar");
        calendar.m_pBar->m_crText = m_crBottomBar;
    }
    if (m_bChangedCurrentDay) {
        calendar.SetCurrentDayFont(m_lfCurrentDay);
        SaveColor(m_crCurrentDay, "CurrentDay");
        calendar.m_pMonth->SetCurrentDayColor(m_crCurrentDay);
    }
    if (m_bChangedDays) {
        SaveColor(m_crDays, "Days");
        calendar.m_pMonth->SetDaysColor(m_crDays);
        calendar.SetMonthFont(m_lfDays);
    }
    if (m_bChangedTitleSunday) {
        SaveColor(m_crTitleSunday, "TitleSunday");
        calendar.m_pTitle->m_crSunday = m_crTitleSunday;
        calendar.SetTitleSundayFont(m_lfTitleSunday);
    }
    if (m_bChangedTitleDays) {
        SaveColor(m_crTitleDays, "TitleDays");
        calendar.m_pTitle->m_crWeekday = m_crTitleDays;
        calendar.SetTitleFont(m_lfTitleDays);
    }
    m_owner.RedrawAll();
    CDialog::OnOK();
}

void COptionsDlg::OnCancel() {
    // Cancel is refused the same way while a chooser runs.
    if (m_bBusy) {
        ::MessageBeep(MB_OK);
        return;
    }
    CDialog::OnCancel();
}
