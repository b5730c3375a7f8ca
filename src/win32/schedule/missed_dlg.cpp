/*
 * Fills a list box with the given lines, measures each in the list's own font, and sets the
 * horizontal extent to the widest line, so long lines can be scrolled sideways.
 */
#include "win32/schedule/missed_dlg.h"

#include <algorithm>

#include "win32/framework/controls.h"
#include "win32/framework/gdi.h"
#include "win32/framework/wnd.h"
#include "win32/resources/resource.h"

CMissedDlg::CMissedDlg(std::vector<std::string> lines)
    : CDialog(IDD_MISSED), m_lines(std::move(lines)) {}

BOOL CMissedDlg::OnInitDialog() {
    const CListBox list(GetItem(IDC_MISSED_LIST));
    int widest = 0;
    {
        // The DC exists only for the measuring block. With no lines, widest stays 0 and the extent
        // becomes 4.
        CClientDC dc(list.m_hWnd);
        CSelectObject font(dc, reinterpret_cast<HFONT>(list.SendMessage(WM_GETFONT)));
        for (const std::string& line : m_lines) {
            list.AddString(line.c_str());
            SIZE size{};
            ::GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size);
            widest = std::max(widest, static_cast<int>(size.cx));
        }
    }
    // A long text can be scrolled to.
    list.SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 4));
    // The list is filled before the base OnInitDialog runs, and the base's return value is passed
    // on.
    return CDialog::OnInitDialog();
}
